/*
 * Joins the session layer, the match connection, the table and the screen for one pool match.
 * Initialize registers the manager with the container, opens the connection and wires the table's
 * outgoing messages; after that, session events come in as method calls that update gameTable and
 * pass the news to the screen, cue and table. Outgoing frames are built by the encoder for the
 * game type and leave through Send, which stops once the match is finished. Screen, table and cue
 * are optional and checked before use.
 */
#include "games/pool/game/GameManager.h"

#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "common/host/CloseClientReasons.h"
#include "common/host/EndGameResultForParentApp.h"
#include "common/host/GameStatusEvent.h"
#include "common/host/GameStatusEvents.h"
#include "common/host/HostReturn.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/host/ResultOrientation.h"
#include "common/json/JsonRecord.h"
#include "common/json/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "games/pool/api/APIManager.h"
#include "games/pool/game/CueControllerLink.h"
#include "games/pool/game/IPoolTableScreen.h"
#include "games/pool/launcher/PoolEnvConfig.h"
#include "games/pool/physics/CustomPhysicsSimulator.h"
#include "games/pool/protocol/AimChangeEventData.h"
#include "games/pool/protocol/CallPocketData.h"
#include "games/pool/protocol/GameTypes.h"
#include "games/pool/protocol/ProtocolNames.h"
#include "games/pool/protocol/RConAckData.h"
#include "games/pool/protocol/SendOrReceiveMessage.h"
#include "games/pool/protocol/StrikeEventData.h"
#include "games/pool/protocol/SyncEventData.h"
#include "games/pool/session/ApplicationContainer.h"
#include "games/pool/session/GameEncoder.h"
#include "games/pool/session/Locators.h"
#include "games/pool/table/ICueControls.h"
#include "games/pool/table/PoolTable.h"
#include "networking/websockets/ConnectionManager.h"
#include "session/services/SessionHost.h"

namespace Korvell::Games::Pool {

using Common::CloseClientReasons;
using Common::GameStatusEvents;
using Common::StringExtensions;
using Common::Debugger::Debug;

namespace {

// Set by the first Awake and cleared in Release, so Instance() returns null before and after that
// span.
GameManager* gInstance = nullptr;

Session::MatchPolicy PoolMatchPolicy() {
    Session::MatchPolicy policy;
    policy.launchCookieSkipsCheckIn = false;
    policy.refreshOnRealTablesOnly = true;
    policy.orientation = Engine::ScreenOrientation::LandscapeLeft;
    return policy;
}

// The host's result record: the two players in the order of the scores.
Common::EndGameResultForParentApp ResultRecord(const Table& table, const ResultBroadcastData& result) {
    using Record = Common::EndGameResultForParentApp;
    auto record = Record::FromTable(table, result.cause, Common::ResultOrientation::Landscape, false);
    // Two default users are put in first, so the record has two entries even when the cause is
    // "user not entered" or fewer than two scores arrive.
    record.data.users.assign(2, {});
    if (Record::IsUserNotEntered(result.cause)) {
        return record;
    }
    // Bounds the loop by both lists: three scores still fill two users, and one score leaves the
    // second user at its defaults.
    const std::size_t count = std::min(result.scores.size(), record.data.users.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Score& score = result.scores[i];
        const bool winner = StringExtensions::IsEqualsIgnoreCase(score.playerName, result.winnerName);
        Common::EndGameUser user;
        user._id = user.name = score.playerName;
        // The picture comes from the seat with the same name, ignoring case. With no such seat
        // pic_url keeps its default and the rest is still filled in.
        for (const Seat& seat : table.seats) {
            if (StringExtensions::IsEqualsIgnoreCase(seat.playerName, score.playerName)) {
                user.pic_url = seat.profilePic;
                break;
            }
        }
        // The winner gets the table's win amount and the other player "0". The score is the number
        // of balls pocketed, so three balls give "3". A player whose name does not match
        // winnerName gets rank "2" and status "L".
        user.prize = winner ? Common::Json::NumberText::FormatFloat(table.gameDefinition.winAmount) : "0";
        user.score = std::to_string(score.pocketedBalls.size());
        user.rank = user.orderId = winner ? "1" : "2";
        user.status = winner ? "W" : "L";
        record.data.users[i] = std::move(user);
    }
    return record;
}

}  // namespace

GameManager* GameManager::Instance() {
    return gInstance;
}

GameManager::GameManager() : match_(*this, *this, PoolMatchPolicy()) {}

GameManager::~GameManager() {
    Release();
}

// ------------------------------------------------------------------ lifecycle

void GameManager::Awake() {
    // A second manager destroys its own object and returns before isInstance_ is set. That flag
    // keeps it from adding a pause listener in OnEnable and from clearing the first manager's game
    // data in OnDestroy.
    if (gInstance != nullptr && gInstance != this) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
    isInstance_ = true;
    if (tableManger == nullptr) {
        Debug::LogError("GameManager: tableManger cannot be null");
    }
}

void GameManager::OnEnable() {
    if (!isInstance_) {
        return;
    }
    // The listener can be called at a time this component no longer exists, so it holds a weak
    // reference and checks it. The returned id is kept for OnDisable, with 0 meaning that none is
    // registered.
    pauseListener_ = Common::NativePlatformCommunicator::AddTovikPausedListener(
        [ref = Engine::WeakRef<GameManager>(this)](bool paused) {
            if (auto* self = ref.get()) {
                self->match_.OnPauseChanged(paused, "TovikPaused");
            }
        });
}

void GameManager::OnDisable() {
    if (pauseListener_ != 0) {
        Common::NativePlatformCommunicator::RemoveTovikPausedListener(pauseListener_);
        // Back to 0, so a second disable removes nothing and a later enable can register afresh.
        pauseListener_ = 0;
    }
}

void GameManager::Update() {
    // The container is not ticked before Initialize has set up its handlers for this table.
    if (initialized_) {
        ApplicationContainer::Instance().Update(Engine::Time::deltaTime());
    }
}

void GameManager::OnDestroy() {
    // Only the manager that ran Initialize clears the shared game data and replaces the session
    // host's two callbacks with empty ones.
    if (isInstance_ && initialized_) {
        ApplicationContainer::Instance().ClearGameData();
        Session::SessionHost::Set({}, {});
    }
    Release();
}

// Runs from both OnDestroy and the destructor, so it has to stand being called twice: the second
// time self_ is empty and gInstance no longer points here. The container's entry is cleared only
// if it is still this manager's, which leaves a newer registration in place.
void GameManager::Release() {
    auto& container = ApplicationContainer::Instance();
    if (self_ && container.GetGameManager() == self_) {
        container.SetGameManager(nullptr);
    }
    self_.reset();
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

void GameManager::OnApplicationPause(bool paused) {
    // Pauses reach match_ by two routes, this engine callback and the platform listener from
    // OnEnable; the text tells it which one reported.
    match_.OnPauseChanged(paused, "OnApplicationPause");
}

void GameManager::OnApplicationFocus(bool focused) {
    match_.OnApplicationFocus(focused);
}

// ------------------------------------------------------------------ start

void GameManager::Initialize(const Table& table) {
    // The order matters here: the container has to know the manager and the table before the name
    // it returns can be used, and match_ gets that name in Begin before Open.
    SetEnabled(true);
    Debug::Log("table : " + table.gameDefinition.gameId + " : " + table.gamePlayer.playerName);
    gameTable = table;
    auto& container = ApplicationContainer::Instance();
    if (!self_) {
        // Not owning: the scene owns the component; Release clears it.
        self_ = std::shared_ptr<IPoolGameManager>(static_cast<IPoolGameManager*>(this), [](IPoolGameManager*) {});
    }
    container.SetGameManager(self_);
    // This name is the key for what follows: Live and Publish find the table by it, and Send picks
    // the connection by it.
    tableName_ = container.InitializeHandlers(table);
    // From here on the local copy starts from the container's own table, if it has one, not from
    // the argument.
    if (auto live = Live()) {
        gameTable = *live;
    }
    initialized_ = true;
    match_.Begin(tableName_);
    auto ref = Engine::WeakRef<GameManager>(this);
    // The session host gets two hooks, one to hide the overlay and one to report a status event.
    // Both do nothing once the weak reference is empty.
    Session::SessionHost::Set(
        [ref] {
            if (ref.get() != nullptr) {
                Session::MatchConnection::HideOverlay();
            }
        },
        [ref](std::string_view eventName) {
            if (auto* self = ref.get()) {
                self->SendStatusEvent(eventName, {});
            }
        });
    match_.Open();
    WireTable();
    if (tableManger != nullptr) {
        tableManger->Initialize(gameTable);
    }
    if (uiManager != nullptr) {
        uiManager->SetGameInfo(gameTable.gameDefinition);
    }
}

// Gives the table its outgoing calls without letting it know the session or the connection. Each
// callback holds a weak reference, since the table may call after this manager is gone.
void GameManager::WireTable() {
    if (tableManger == nullptr) {
        return;
    }
    auto ref = Engine::WeakRef<GameManager>(this);
    auto& host = tableManger->host;
    host.sendSubmitTurn = [ref](int32_t turnId, const GameEncoder::ShotReport& report) {
        auto* self = ref.get();
        auto encoder = self ? self->Encoder() : nullptr;
        // The live table is looked up at the moment of sending, not captured here, so the frame
        // carries the current state. If the manager, the encoder or the table is absent, nothing
        // is sent.
        if (auto live = self ? self->Live() : nullptr; live && encoder) {
            self->Send(encoder->GetSubmitTurnData(*live, turnId, report));
        }
    };
    host.sendSync = [ref](int32_t turnId, int32_t step, const std::vector<Ball>& balls) {
        auto* self = ref.get();
        auto encoder = self ? self->Encoder() : nullptr;
        if (auto live = self ? self->Live() : nullptr; live && encoder) {
            self->Send(encoder->GetSyncData(*live, turnId, step, balls));
        }
    };
    host.sendCallPocket = [ref](int32_t pocketId) {
        auto* self = ref.get();
        auto encoder = self ? self->Encoder() : nullptr;
        if (auto live = self ? self->Live() : nullptr; live && encoder) {
            self->Send(encoder->GetCallPocketData(*live, pocketId));
        }
    };
    host.sendClientLog = [ref](const std::string& data, const std::string& trigger) {
        if (auto* self = ref.get()) {
            self->match_.SendClientLog(data, trigger);
        }
    };
    host.showMessageBubble = [ref](const std::string& text) {
        if (auto* self = ref.get(); self && self->uiManager) {
            self->uiManager->ShowMessageBubble(text);
        }
    };
}

// ------------------------------------------------------------------ the match connection's questions

std::shared_ptr<Table> GameManager::Live() const {
    // The session's own current table, or null if there is none under this name. gameTable is a
    // copy that is only as new as the last handler that stored one.
    return ApplicationContainer::Instance().GetTable(tableName_);
}

std::shared_ptr<const GameEncoder> GameManager::Encoder() const {
    // Chosen anew on each call from the game type and the real-table flag of the local copy, so it
    // works even when Live() returns null.
    return EncoderLocator::GetGameEncoder(gameTable.gameDefinition.gameType, gameTable.isRealTable);
}

void GameManager::Send(const std::string& frame) {
    // An empty frame stands for "nothing to send", and a finished match sends nothing more.
    // Callers therefore need not check either case themselves.
    if (!frame.empty() && !match_.finished()) {
        Networking::Websockets::ConnectionManager::Instance().WriteDataOnServer(tableName_, frame);
    }
}

void GameManager::Publish() {
    ApplicationContainer::Instance().Publish(tableName_);
}

std::string GameManager::CheckInBody() {
    const auto encoder = Encoder();
    // Check-in and the client log are built from the local copy and need only an encoder.
    // RefreshFrame also needs the live table. All three return an empty string when something they
    // need is absent.
    return encoder == nullptr ? std::string() : encoder->GetCheckInData(gameTable);
}

std::string GameManager::RefreshFrame() {
    const auto encoder = Encoder();
    const auto live = Live();
    return (encoder == nullptr || live == nullptr) ? std::string() : encoder->GetGameRefresh(*live);
}

std::string GameManager::ClientLogFrame(const std::string& data, const std::string& trigger) {
    const auto encoder = Encoder();
    return encoder == nullptr ? std::string() : encoder->GetClientLog(gameTable, data, trigger);
}

bool GameManager::HasBuildConfig() const {
    return PoolEnvConfig::activeConfig.has_value();
}

std::string GameManager::SocketURL() const {
    const auto& config = PoolEnvConfig::activeConfig;
    return config ? config->socketURL : std::string();
}

void GameManager::SetServer(const std::string& socketURL, const std::string&) {
    // The new address is written into the shared active config, where SocketURL reads it back.
    // Without a config the call has no effect, and the second argument is not used.
    if (PoolEnvConfig::activeConfig) {
        PoolEnvConfig::activeConfig->socketURL = socketURL;
    }
}

void GameManager::CheckIn(const std::string& body, Session::RestClient::Success onSuccess,
                          Session::RestClient::Failure onFailed) {
    APIManager::Instance().CheckIn(body, std::move(onSuccess), std::move(onFailed));
}

void GameManager::Reconnect(const std::string& body, Session::RestClient::Success onSuccess,
                            Session::RestClient::Failure onFailed) {
    APIManager::Instance().Reconnect(body, std::move(onSuccess), std::move(onFailed));
}

void GameManager::SendStatusEvent(std::string_view eventName, std::string_view message) {
    // The event describes the table as gameTable holds it, so a handler must store the new table
    // before it reports a status.
    const Common::GameStatusEvent event(&gameTable, eventName, message);
    if (event.IsBuilt()) {
        Common::NativePlatformCommunicator::SendEventToPlatform(event.GetData());
    }
}

void GameManager::ShowUnavailable(std::function<void()> onOkay) {
    if (uiManager == nullptr) {
        // No screen to ask: the match cannot go on, so it ends as the button would.
        onOkay();
        return;
    }
    uiManager->ShowNotice("Game Unavailable", "Sorry! This game is temporarily unavailable.", "Okay",
                          std::move(onOkay));
}

void GameManager::OnFocusChanged(bool inFocus) {
    if (tableManger != nullptr && tableManger->objects.simulator != nullptr) {
        // Both gaining and losing focus are passed to the simulator, and the screen sets its field
        // of view again in either case.
        tableManger->objects.simulator->HandleAppFocus(inFocus);
    }
    if (uiManager != nullptr) {
        uiManager->SetFov();
    }
}

// ------------------------------------------------------------------ session operations

void GameManager::InfoText(const std::string& text) {
    if (uiManager != nullptr) {
        uiManager->ShowInfoText(text);
    }
}

void GameManager::SetConnected(float conATimer, Table& table) {
    // Storing the table first, as the other handlers that change it do, keeps later frames and
    // status events in step with the session.
    gameTable = table;
    if (uiManager != nullptr) {
        uiManager->SetWaitingForOpponent(conATimer);
    }
}

void GameManager::ArrangeSeatsOnTable(Table& table) {
    gameTable = table;
    if (uiManager != nullptr) {
        uiManager->SetSeatsData(table.seats, table.gamePlayer, false);
    }
}

void GameManager::ShowGameStartTimer(int32_t timerCount, int32_t startCount, bool show) {
    if (uiManager != nullptr) {
        uiManager->SetStartTime(timerCount, startCount, show);
    }
}

void GameManager::StartGame(Table& table, bool isRefresh) {
    Debug::Log("GameManager: StartGame: " + table.gameDefinition.gameId);
    gameTable = table;
    if (uiManager != nullptr) {
        uiManager->GameInfoUI(true);
        uiManager->SetSeatsData(table.seats, table.gamePlayer, true);
    }
    Session::MatchConnection::HideOverlay();
    // A refresh rebuilds the screen of a game already under way, so the host is not told a second
    // time that it started.
    if (!isRefresh) {
        SendStatusEvent(GameStatusEvents::GameStated, {});
    }
}

void GameManager::PlayHideImmediateAnimation() {
    if (uiManager != nullptr) {
        uiManager->HideGameInfoTextImmediately();
    }
}

void GameManager::TurnChange(Table& table, const TurnChangeBroadcastData& turnData) {
    gameTable = table;
    // The cue's fields are updated before SetTurn, so whatever the table does with the cue at the
    // start of the turn sees the new player, group and lowest ball.
    if (cueLink) {
        cueLink->Update(table);
    }
    if (uiManager != nullptr) {
        uiManager->ChangeTurn(table, turnData);
    }
    if (tableManger != nullptr) {
        tableManger->SetTurn(table, turnData);
    }
}

void GameManager::SetTurnTimer(Table& table, float remainingTime, int32_t totalTurnTime) {
    if (uiManager != nullptr) {
        uiManager->SetPlayerTimer(table, remainingTime, totalTurnTime);
    }
    if (tableManger != nullptr) {
        tableManger->TurnTimerUpdated(table, remainingTime, totalTurnTime);
    }
}

void GameManager::SetOpponentAimData(Table& table, const AimChangeEventData& aimData) {
    // Only the watcher follows an aim; the shooter's own comes back relayed.
    if (cueController != nullptr && !table.IsSelfActivePlayer()) {
        cueController->SetAimData(aimData);
    }
}

void GameManager::SetStriked(Table&, const StrikeEventData& strikeData) {
    if (tableManger != nullptr) {
        tableManger->ExecuteStrike(strikeData);
    }
}

void GameManager::SetSynced(Table&, const SyncEventData& syncData) {
    if (tableManger != nullptr) {
        tableManger->OnSynced(syncData);
    }
}

void GameManager::SetTurnFinished(Table& table, const TurnFinishedBroadcastData& data) {
    Debug::Log("GameManager: SetTurnFinished: " + table.gameDefinition.gameId);
    gameTable = table;
    // Scores and pocketed balls can change the assigned group and the lowest ball, so the cue's
    // copy is renewed here as well as at the turn change.
    if (cueLink) {
        cueLink->Update(table);
    }
    if (uiManager != nullptr) {
        uiManager->UpdateScore(table, data.scores);
    }
    if (tableManger != nullptr) {
        // The table object keeps its own copy, which has to be replaced before OnTurnFinished
        // works with it.
        tableManger->table = table;
        tableManger->OnTurnFinished(data, false);
    }
    // Opens pocket tapping again for the next shot; SetPocketCalled had closed it.
    isPocketSelected = false;
}

void GameManager::SetPocketCalled(Table&, const CallPocketData& data) {
    // From now until the turn finishes TapPocket ignores taps, so a called pocket cannot be
    // replaced by another tap.
    isPocketSelected = true;
    if (tableManger != nullptr) {
        tableManger->OnPocketCalled(data);
    }
    if (uiManager != nullptr) {
        uiManager->PocketCalled();
    }
}

void GameManager::TapPocket(int32_t pocketId) {
    if (tableManger != nullptr && !isPocketSelected) {
        tableManger->OnPocketTapped(pocketId);
    }
}

void GameManager::SetResult(Table& table, const ResultBroadcastData& data) {
    Debug::Log("GameManager: SetResult: " + table.gameDefinition.gameId);
    gameTable = table;
    // Marked before anything else runs, so that Send drops whatever the table or the cue still
    // tries to write, and no reconnect is left running for a match that is over.
    match_.MarkFinished();
    match_.StopReconnecting();
    if (tableManger != nullptr) {
        tableManger->OnGameOver();
    }
    // The callback below may run after the session has changed or dropped its table, so it
    // captures this copy by value and not the reference.
    const Table snapshot = table;
    const Common::GameStatusEvent event(&snapshot, GameStatusEvents::GameResult);
    // The event data goes to the host together with a callback that shows the result, hides the
    // overlay and returns the full record. The result screen is left out when the cause is "user
    // not entered", while the record is returned in every case, even if this manager is gone.
    Common::HostReturn::SendResult(*this, event.GetData(), [ref = Engine::WeakRef<GameManager>(this), snapshot, data] {
        Debug::Log("GameManager: ShowResultWithDelay: " + Common::Json::Write(data));
        if (auto* self = ref.get(); self && self->uiManager &&
                                    !Common::EndGameResultForParentApp::IsUserNotEntered(data.cause)) {
            self->uiManager->ShowResult(snapshot, data);
        }
        Session::MatchConnection::HideOverlay();
        return ResultRecord(snapshot, data);
    });
}

Engine::Routine GameManager::HideOverlayAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    Session::MatchConnection::HideOverlay();
}

void GameManager::SetRconData(Table& table, const RConAckData& data) {
    gameTable = table;
    match_.StopReconnecting();
    // The overlay stays for three more seconds while the screen and table below are brought up to
    // date. The routine does not hold up this method.
    StartRoutine(HideOverlayAfter(3.0f));
    if (uiManager != nullptr) {
        // The in-game view is restored only for a game that had started; before that, just the
        // scores are refreshed.
        if (table.gameStarted) {
            uiManager->HideGameInfoTextImmediately();
            uiManager->GameInfoUI(true);
            uiManager->SetSeatsData(table.seats, table.gamePlayer, true);
        }
        uiManager->UpdateScore(table, data.scores);
    }
    if (tableManger != nullptr) {
        tableManger->table = table;
        tableManger->OnRConA(data);
    }
}

void GameManager::SeatCancel(Table& table, const std::string& leftPlayerName, bool takeBakToLobby) {
    gameTable = table;
    Debug::Log("GameManager: SeatCancel: " + leftPlayerName);
    // The flag picks one of two endings: go back to the platform after the seat is cancelled, or
    // stay at the table and only tell the player that the opponent left.
    if (takeBakToLobby) {
        match_.GoBackToPlatform(1.0f, CloseClientReasons::SeatCancel);
        return;
    }
    InfoText("Opponent left the table.");
}

void GameManager::FraudOnGame(Table& table, const std::string& code, const std::string& message) {
    gameTable = table;
    Debug::Log("GameManager: FraudOnGame: " + code + " : " + message);
    // Input goes off first, so no further shot can be aimed while the notice is up or the match is
    // closing.
    if (cueController != nullptr) {
        cueController->DeactivateInput();
    }
    if (uiManager != nullptr) {
        uiManager->ShowFraudPopup(code, message);
        return;
    }
    // No screen to show the notice on: the match ends as its button would end it.
    match_.GoBackToPlatform(1.0f, CloseClientReasons::Fraud);
}

void GameManager::Disconnected(Table& table, const std::string& disconnectedPlayer) {
    if (disconnectedPlayer.empty() || table.activePlayer.empty()) {
        return;
    }
    // The player is asked to wait only if the one who dropped is on turn. With activePlayer "P2",
    // a drop of "p2" gives the longer text and a drop of "p1" the shorter one. If either name is
    // empty, nothing is shown.
    InfoText(StringExtensions::IsEqualsIgnoreCase(disconnectedPlayer, table.activePlayer)
                 ? "Opponent Disconnected! Please wait."
                 : "Opponent Disconnected!");
}

void GameManager::OnNetworkStrengthUpdated(int32_t strength) {
    if (uiManager != nullptr) {
        uiManager->UpdateStrength(strength);
    }
}

void GameManager::ReceiveChatMessage(Table&, const SendOrReceiveMessage& message) {
    Debug::Log("ReceiveChatMessage");
    if (uiManager != nullptr) {
        uiManager->ShowEmoji(message.playerName, message.contentId);
    }
}

void GameManager::OnReFailed() {
    match_.OnReFailed();
}

void GameManager::ChannelDisconnected() {
    match_.ChannelDisconnected();
}

// ------------------------------------------------------------------ player actions

void GameManager::LeaveTable() {
    // The close frame has to go out before GoBackToPlatform starts the way out. After a result it
    // is skipped, but the player still leaves.
    if (auto encoder = Encoder(); encoder && !match_.finished()) {
        Send(encoder->GetCloseData(gameTable));
    }
    if (cueController != nullptr) {
        cueController->DeactivateInput();
    }
    match_.GoBackToPlatform(1.0f, CloseClientReasons::LeaveTable);
}

void GameManager::SendEmoji(const std::string& emojiId) {
    if (auto encoder = Encoder()) {
        Send(encoder->GetSendMessage(gameTable, emojiId));
    }
}

void GameManager::SendAimChange(const AimChangeEventData& aim) {
    auto live = Live();
    // Aim and strike frames are built from the live table, unlike the emoji and close frames,
    // which use the local copy. Without a live table the aim is dropped.
    if (auto encoder = Encoder(); encoder && live) {
        Send(encoder->GetAimChangeData(*live, aim.cueBallPos, aim.rot, aim.power, aim.spin));
    }
}

void GameManager::SendStrike(const StrikeEventData& strike) {
    // Popups are closed even if the strike then cannot be sent for want of an encoder or a live
    // table.
    if (uiManager != nullptr) {
        uiManager->ClosePopups();
    }
    auto live = Live();
    if (auto encoder = Encoder(); encoder && live) {
        Send(encoder->GetStrikeData(*live, strike.cueBallPos, strike.rotation, strike.strikeForce, strike.spin));
    }
}

}  // namespace Korvell::Games::Pool
