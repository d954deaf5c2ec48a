/*
 * Connects the table session to the Carrom scene: session operations come in as method calls, are
 * copied into `gameTable` and passed on to the screen, the striker and the board, while strikes
 * and turn reports go back out through the encoder and the match connection. Initialize must run
 * before play; it registers the manager, creates the handlers, wires the board's callbacks and
 * opens the match last. The screen, board and striker references may each be null, and the
 * handlers check them before use. Popups that lead out of the game go through a fallback, so their
 * answer runs even when no screen can show them.
 */
#include "games/carrom/game/GameManager.h"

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
#include "common/utilities/MobileHaptics.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "games/carrom/api/APIManager.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/game/ICarromTableScreen.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/protocol/CarromStatusEvents.h"
#include "games/carrom/protocol/GameTypes.h"
#include "games/carrom/protocol/RConAckData.h"
#include "games/carrom/protocol/ResultBroadcastData.h"
#include "games/carrom/protocol/StatusBroadcastData.h"
#include "games/carrom/protocol/StrikerEventData.h"
#include "games/carrom/protocol/TurnFinishedBroadcastData.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/session/EncoderLocator.h"
#include "games/carrom/session/GameEncoder.h"
#include "games/carrom/striker/CarromStriker.h"
#include "games/carrom/striker/StrikerManager.h"
#include "networking/websockets/ConnectionManager.h"

namespace Korvell::Games::Carrom {

namespace {

using Common::CloseClientReasons;
using Common::GameStatusEvents;
using Common::Debugger::Debug;

// Set in Awake and cleared in OnDestroy or the destructor. It owns nothing, so it must not outlive
// the component.
GameManager* gInstance = nullptr;

Session::MatchPolicy CarromMatchPolicy() {
    Session::MatchPolicy policy;
    policy.launchCookieSkipsCheckIn = false;  // Carrom always checks in
    policy.refreshOnRealTablesOnly = false;   // a refresh on every table
    policy.disconnectedOverlay = "Oops. You have been disconnected.\nTrying to reconnect.";
    policy.orientation = Engine::ScreenOrientation::Portrait;
    policy.maxReconnectAttempts = 8;
    return policy;
}

bool IsFreestyleType(const std::string& type) {
    // The comparison is exact, case included; any other type is played as classic.
    return type == GameTypes::FreestyleBo3 || type == GameTypes::FreestyleRegular;
}

// The host's result record: two users, one per score line, the winner by name.
Common::EndGameResultForParentApp ResultRecord(const Table& table, const ResultBroadcastData& data) {
    auto record = Common::EndGameResultForParentApp::FromTable(table, data.cause,
                                                               Common::ResultOrientation::Portrait, false);
    // There are two users even when fewer scores arrive. For a cause that means the user never
    // entered, they are returned without names or results.
    record.data.users.resize(2);
    if (Common::EndGameResultForParentApp::IsUserNotEntered(data.cause)) {
        return record;
    }
    for (std::size_t i = 0; i < record.data.users.size() && i < data.scores.size(); ++i) {
        const Score& score = data.scores[i];
        auto& user = record.data.users[i];
        // Names are matched without regard to case. If the winner's name fits neither score, both
        // users are marked as having lost.
        const bool won = Common::StringExtensions::IsEqualsIgnoreCase(score.playerName, data.winnerName);
        user.name = score.playerName;
        user._id = score.playerName;
        for (const Seat& seat : table.seats) {
            if (Common::StringExtensions::IsEqualsIgnoreCase(seat.playerName, score.playerName)) {
                user.pic_url = seat.profilePic;
            }
        }
        user.rank = won ? "1" : "2";
        user.status = won ? "W" : "L";
        // The prize comes from the table's definition, not from the result message, and only the
        // winner gets it.
        user.prize = won ? Common::Json::NumberText::FormatFloat(table.gameDefinition.winAmount) : "0";
        user.score = std::to_string(score.totalScore);
        user.roundsWon = std::to_string(score.roundsWon);
    }
    return record;
}

}  // namespace

GameManager* GameManager::Instance() {
    return gInstance;
}

GameManager::GameManager() : CarromMatchGame(gameTable, tableName_), match_(*this, *this, CarromMatchPolicy()) {}

GameManager::~GameManager() {
    // Covers an object destroyed without OnDestroy. After OnDestroy `self_` is empty and
    // `gInstance` is null, so neither branch runs.
    if (self_ && ApplicationContainer::Instance().GetGameManager() == self_) {
        ApplicationContainer::Instance().SetGameManager(nullptr);
    }
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

// ------------------------------------------------------------------ lifecycle

void GameManager::Awake() {
    // A second manager removes its own object and never sets `isInstance_`, which keeps it out of
    // the shared container in the methods that test the flag.
    if (gInstance != nullptr && gInstance != this) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
    isInstance_ = true;
}

void GameManager::Start() {
    // Missing references are only logged here; play goes on without that part, which is why later
    // methods test each pointer.
    const std::pair<const char*, const void*> references[] = {
        {"uiManager", uiManager}, {"boardManager", boardManager}, {"strikerManager", strikerManager}};
    for (const auto& [name, reference] : references) {
        if (reference == nullptr) {
            Debug::LogError(std::string("GameManager: ") + name + " cannot be null");
        }
    }
}

// The host's pause notifications reach the match while the manager is enabled.
void GameManager::OnEnable() { if (isInstance_) match_.ListenForHostPause(); }
void GameManager::OnDisable() { match_.StopListeningForHostPause(); }
// The command queue's frame time.
void GameManager::Update() { if (initialized_) ApplicationContainer::Instance().Update(Engine::Time::deltaTime()); }

void GameManager::OnDestroy() {
    // A duplicate must stop here, or it would clear the session and the instance pointer of the
    // manager in use.
    if (!isInstance_) {
        return;
    }
    auto& container = ApplicationContainer::Instance();
    // Game data and the session host are dropped only if Initialize got far enough to set them up.
    if (initialized_) {
        container.ClearGameData();
        Session::MatchConnection::ClearSessionHost();
    }
    // Another manager may have registered itself since; only this one's own entry is taken out.
    if (self_ && container.GetGameManager() == self_) {
        container.SetGameManager(nullptr);
    }
    self_.reset();
    gInstance = nullptr;
}

// The engine's own pause and focus reports.
void GameManager::OnApplicationPause(bool paused) { match_.OnPauseChanged(paused, "OnApplicationPause"); }
void GameManager::OnApplicationFocus(bool focused) { match_.OnApplicationFocus(focused); }

// ------------------------------------------------------------------ start

void GameManager::Initialize(const Table& table) {
    Debug::Log("table : " + table.gameDefinition.gameId + " : " + table.gamePlayer.playerName);
    gameTable = table;
    auto& container = ApplicationContainer::Instance();
    // The pointer shares ownership with nothing, so holders do not keep the component alive, and a
    // weak pointer made from it would count as expired at once. Hence the explicit clearing in
    // OnDestroy and the destructor.
    if (!self_) {
        // Not owning: the component owns itself; the pointer is cleared when it goes.
        self_ = std::shared_ptr<ICarromGameManager>(std::shared_ptr<ICarromGameManager>(), this);
    }
    container.SetGameManager(self_);
    tableName_ = container.InitializeHandlers(table);
    // Replaces the copy made at the top, so messages built from `gameTable` carry what the
    // container stored.
    gameTable = *container.GetTable(tableName_);  // the stored copy, with its name
    initialized_ = true;
    match_.Begin(tableName_);
    if (strikerManager != nullptr) {
        strikerManager->RemoveTurn();
        strikerManager->ShowStrikerBar(false);
    }
    if (uiManager != nullptr) {
        uiManager->SetLoading();
        uiManager->ShowGameInfo(gameTable);
    }
    // The callbacks are in place before the coins are set up, and both come before the match
    // opens, so nothing the match delivers meets an unwired board.
    WireBoard();
    if (boardManager != nullptr) {
        boardManager->SetupCoins(BoardTableOf(gameTable));
    }
    match_.Open();
}

void GameManager::WireBoard() {
    // The board and striker keep these callbacks and may call them after the manager is gone. Each
    // one asks the weak reference first and then does nothing, instead of using a dead pointer.
    auto ref = Engine::WeakRef<GameManager>(this);
    if (boardManager != nullptr) {
        boardManager->submitTurn = [ref](const SubmitTurnReport& report) {
            if (auto* self = ref.get()) {
                self->SendSubmitTurn(report);
            }
        };
    }
    CarromStriker* striker = strikerManager != nullptr ? strikerManager->striker : nullptr;
    if (striker == nullptr) {
        return;
    }
    striker->host.sendMoveStriker = [ref](const CoinVector2& position, const CoinVector2& force) {
        if (auto* self = ref.get()) {
            self->SendMoveStriker(position, force);
        }
    };
    striker->host.sendStrike = [ref](const CoinVector2& position, const CoinVector2& force) {
        if (auto* self = ref.get()) {
            self->SendStrike(position, force);
        }
    };
    striker->host.sendClientLog = [ref](const std::string& data, const std::string& trigger) {
        if (auto* self = ref.get()) {
            self->match_.SendClientLog(data, trigger);
        }
    };
    striker->host.isAnyPopupVisible = [ref] {
        auto* self = ref.get();
        // Without a manager or a screen the answer is that no popup is visible, so the striker is
        // not held back by it.
        return self != nullptr && self->uiManager != nullptr && self->uiManager->IsPopupOpen();
    };
}

// ------------------------------------------------------------------ the match connection's questions

void GameManager::SendStatusEvent(std::string_view eventName, std::string_view message) {
    // The event is made from `gameTable`, so callers must store the newest table there before
    // sending.
    Common::GameStatusEvent event(&gameTable, eventName, message);
    if (event.IsBuilt()) {
        Common::NativePlatformCommunicator::SendEventToPlatform(event.GetData());
    }
}

void GameManager::ShowUnavailable(std::function<void()> onOkay) {
    // Going through Notice means `onOkay` runs even when there is no screen to show the message.
    Notice("Game Unavailable", "Sorry! This game is temporarily unavailable.", std::move(onOkay));
}

void GameManager::OnFocusChanged(bool) {
    // A strike watched across a trip to the background is not reported.
    if (boardManager != nullptr && Live()) {
        boardManager->BeforeRcon();
    }
}

// ------------------------------------------------------------------ session operations

void GameManager::SetConnected(float counter, Table& table) {
    Debug::Log("GameManager: SetConnected: " + Common::Json::NumberText::FormatFloat(counter));
    // The copy is kept because later sends, such as strikes and emojis, use `gameTable` and get no
    // table of their own.
    gameTable = table;
    if (uiManager != nullptr) {
        uiManager->ShowWaitingForOpponent(counter, gameTable);
    }
}

void GameManager::ArrangeSeatsOnTable(Table& table) {
    Debug::Log("GameManager: ArrangeSeatsOnTable: " + std::to_string(table.seats.size()));
    gameTable = table;
    if (uiManager != nullptr) {
        uiManager->ShowSeats(table, false);
    }
    Common::GameStatusEvent event(&gameTable, CarromStatusEvents::PlayerSeated);
    Debug::Log("ctEventData - Player Seated : " + event.GetData());
    if (event.IsBuilt()) {
        Common::NativePlatformCommunicator::SendEventToPlatform(event.GetData());
    }
}

void GameManager::ShowGameStartTimer(Table& table, int32_t timerCount, bool show) {
    Debug::Log("GameManager: ShowGameStartTimer: " + std::to_string(timerCount));
    if (uiManager != nullptr) {
        uiManager->ShowGameStartTimer(table, timerCount, show);
    }
}

void GameManager::StartGame(Table& table, bool isRefresh) {
    gameTable = table;
    // Must be set before the screen starts the game below, which takes the flag; the bot also
    // reads it when choosing targets.
    isFreeStyle_ = IsFreestyleType(table.gameDefinition.gameType);
    Debug::Log("GameManager: StartGame: " + table.ToString());
    if (strikerManager != nullptr) {
        // Clears any turn left from before; the striker is given a turn only when TurnChange
        // arrives.
        strikerManager->RemoveTurn();
        strikerManager->ShowStrikerBar(true);
    }
    if (uiManager != nullptr) {
        uiManager->StartGame(table.seats, table.gamePlayer, isFreeStyle_);
    }
    if (boardManager != nullptr) {
        boardManager->table = BoardTableOf(table);
        boardManager->SetCoinsRandomRotation(table.seed);
        boardManager->effects.Play("GAME_OPENING", 1.0f, true);
    }
    Session::MatchConnection::HideOverlay();
    // A refresh rebuilds the view of a game already under way, so the host is not told a second
    // time that it started.
    if (!isRefresh) {
        SendStatusEvent(GameStatusEvents::GameStated, {});
    }
}

void GameManager::TurnChange(Table& table, float turnTime) {
    gameTable = table;
    // The striker and the board get the same record, so they agree on the turn number and the
    // active player.
    const BoardTable board = BoardTableOf(table);
    if (uiManager != nullptr) {
        uiManager->ChangeTurn(table, turnTime);
    }
    if (strikerManager != nullptr) {
        strikerManager->SetTurn(board);
    }
    if (boardManager != nullptr) {
        boardManager->OnTurnChange(board);
    }
}

void GameManager::SetTurnTimer(Table&, float remainingTime, int32_t totalTurnTime) {
    if (uiManager != nullptr) {
        uiManager->SetPlayerTimer(remainingTime, totalTurnTime);
    }
}

void GameManager::SetOpponentStrikerData(Table&, const StrikerEventData& data) {
    if (strikerManager != nullptr) {
        strikerManager->MoveOpponentStriker(data.strikerPos, data.strikerForce);
    }
}

void GameManager::SetStriked(Table& table, const StrikerEventData& data) {
    gameTable = table;
    // A turn id of 0 is accepted as it stands. Otherwise the ids must match: a strike for turn 7
    // is dropped once the table is at turn 8, though the table copy above is still taken.
    if (data.turnId != 0 && data.turnId != table.turnId) {
        // The turn it was struck in is over: the server's layout for it follows, and a
        // report watched now would go out under the new turn's id.
        Debug::LogWarning("GameManager: SetStriked : striked for turn " + std::to_string(data.turnId) +
                          " while the table is at turn " + std::to_string(table.turnId) + " ignored");
        return;
    }
    if (strikerManager != nullptr) {
        strikerManager->SetStriked(data.strikerPos, data.strikerForce);
    }
    if (boardManager != nullptr) {
        boardManager->SetStriked(BoardTableOf(table));
    }
}

void GameManager::SetTurnFinished(Table& table, const TurnFinishedBroadcastData& data) {
    Debug::Log("GameManager: SetTurnFinished: " + table.ToString());
    gameTable = table;
    if (strikerManager != nullptr) {
        // Input is taken away before the server's layout moves the pieces, so the player cannot
        // strike into a board that is being corrected.
        strikerManager->RemoveTurn();
    }
    SendTurnSkippedEvent(table, data.scores);
    if (boardManager != nullptr) {
        // A turn result has no seed of its own, so the table's is used; a reconnection answer
        // brings one.
        boardManager->SetTurnFinished(LayoutOf(data, table.seed));
    }
    if (uiManager != nullptr) {
        uiManager->UpdateScore(table, data.scores);
    }
}

void GameManager::SendTurnSkippedEvent(const Table& table, const std::vector<Score>& scores) {
    for (const Score& score : scores) {
        // Only the local player's skipped turn is reported to the host; the opponent's is passed
        // over.
        if (score.turnSkipped && table.IsSelf(score.playerName)) {
            Common::GameStatusEvent event(&gameTable, CarromStatusEvents::TurnSkipped);
            Debug::Log("ctEventData - Turn Skipped : " + event.GetData());
            if (event.IsBuilt()) {
                Common::NativePlatformCommunicator::SendEventToPlatform(event.GetData());
            }
        }
    }
}

void GameManager::SetResult(Table& table, const ResultBroadcastData& data) {
    Debug::Log("GameManager: SetResult: " + table.ToString());
    gameTable = table;
    // Ends the match and stops reconnecting before the result goes out, so no new attempt runs
    // behind the result screen.
    match_.MarkFinished();
    match_.StopReconnecting();
    // The callback below may run after `gameTable` has changed or the manager has gone, so it
    // works on its own copies of the table and the result.
    const Table snapshot = table;
    Common::GameStatusEvent event(&snapshot, GameStatusEvents::GameResult);
    Common::HostReturn::SendResult(*this, event.GetData(), [ref = Engine::WeakRef<GameManager>(this), snapshot, data] {
        Debug::Log("GameManager: ShowResultWithDelay: " + Common::Json::Write(data));
        // If the manager is gone, only the vibration and the result screen are left out. The
        // overlay is still hidden and the host still gets its record.
        if (auto* self = ref.get()) {
            self->Vibrate();
            if (self->strikerManager != nullptr) {
                self->strikerManager->RemoveTurn();
            }
            if (self->uiManager != nullptr && !Common::EndGameResultForParentApp::IsUserNotEntered(data.cause)) {
                self->uiManager->ShowResult(snapshot, data);
            }
        }
        Session::MatchConnection::HideOverlay();
        return ResultRecord(snapshot, data);
    });
}

void GameManager::SetRconData(Table& table, const RConAckData& data) {
    Debug::Log(std::string("Here in set rcon data and ") + (data.gameStarted() ? "True" : "False") +
               " is gameStarted");
    gameTable = table;
    // The answer has arrived, so reconnecting stops first. Then the old turn is cleared, the
    // screen restarted if the game had begun, the board laid out, and the scores written last,
    // after the restart that could reset them.
    match_.StopReconnecting();
    if (strikerManager != nullptr) {
        strikerManager->RemoveTurn();
        // A game that had not started yet gets its board and scores but no striker bar.
        strikerManager->ShowStrikerBar(data.gameStarted());
    }
    isFreeStyle_ = IsFreestyleType(table.gameDefinition.gameType);
    if (data.gameStarted() && uiManager != nullptr) {
        uiManager->ClearInfoText();
        uiManager->StartGame(table.seats, table.gamePlayer, isFreeStyle_);
    }
    if (boardManager != nullptr) {
        // The board gets the new table before the layout, so names and turn are current when the
        // layout is applied.
        boardManager->table = BoardTableOf(table);
        boardManager->SetRconData(LayoutOf(data, data.seed));
    }
    if (uiManager != nullptr) {
        uiManager->UpdateScore(table, data.scores);
    }
    // Runs as a routine so the overlay covers the screen for one more second without holding up
    // this call.
    StartRoutine(HideOverlayAfter(1.0f));
}

Engine::Routine GameManager::HideOverlayAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    // The call is static, so nothing of the manager is read after the wait.
    Session::MatchConnection::HideOverlay();
}

void GameManager::SeatCancel(Table& table, const std::string& leftPlayerName, bool goBack) {
    Debug::Log("GameManager: SeatCancel: " + leftPlayerName);
    gameTable = table;
    // With `goBack` the player is sent back to the platform; otherwise the table stays open and
    // only the text changes.
    if (goBack) {
        match_.GoBackToPlatform(1.0f, CloseClientReasons::SeatCancel);
        return;
    }
    if (uiManager != nullptr) {
        uiManager->SetGameInfoText("Opponent left the table.", true);
    }
}

void GameManager::FraudOnGame(Table& table, const std::string& code, const std::string& message) {
    Debug::Log("GameManager: FraudOnGame: " + code + " : " + message);
    gameTable = table;
    // The session closed the channel and the timers: nothing more happens on this table.
    match_.MarkFinished();
    match_.StopReconnecting();
    Vibrate();
    if (strikerManager != nullptr) {
        strikerManager->RemoveTurn();
    }
    // One callback serves both the fraud popup and the plain notice. If the popup cannot be shown,
    // the notice takes it over, and without a screen the notice runs it at once, so the player
    // leaves the table either way.
    auto goBack = [ref = Engine::WeakRef<GameManager>(this)] {
        if (auto* self = ref.get()) {
            self->match_.GoBackToPlatform(0.5f, CloseClientReasons::Fraud);
        }
    };
    if (uiManager != nullptr && uiManager->ShowFraudPopup(message, code, goBack)) {
        return;
    }
    Notice("Fraud Detected", "Fraud detected on this table.", goBack);
}

void GameManager::Disconnected(Table& table, const std::string& disconnectedPlayer) {
    // No active player means no turn is running, so there is nothing to wait for and no text is
    // shown.
    if (disconnectedPlayer.empty() || table.activePlayer.empty() || uiManager == nullptr) {
        return;
    }
    const bool active = Common::StringExtensions::IsEqualsIgnoreCase(disconnectedPlayer, table.activePlayer);
    uiManager->SetGameInfoText(active ? "Opponent Disconnected! Please wait." : "Opponent Disconnected!", true);
}

void GameManager::ChannelDisconnected() {
    Debug::Log("Websocket ChannelDisconnected");
    match_.ChannelDisconnected();
}

void GameManager::OnNetworkStrengthUpdated(int32_t strength) {
    if (uiManager != nullptr) {
        uiManager->SetNetworkIndicators(strength);
    }
}

void GameManager::ReceiveChatMessage(Table&, const SendOrReceiveMessage& message) {
    Debug::Log("ReceiveChatMessage");
    if (uiManager == nullptr) {
        return;
    }
    // The id comes from the other player's message, so one the screen does not know is logged and
    // dropped.
    if (!uiManager->HasEmoji(message.emojiId)) {
        Debug::LogWarning("ReceiveChatMessage : unknown emoji ignored : " + message.emojiId);
        return;
    }
    uiManager->ShowEmoji(message.playerName, message.emojiId);
}

void GameManager::OnReFailed() {
    Debug::Log("OnReFailed");
    match_.OnReFailed();
}

// ------------------------------------------------------------------ best of three, freestyle

void GameManager::ShowBoxGameStartTimer(float remainingTime, bool show) {
    if (uiManager != nullptr) {
        uiManager->ClearInfoText();
        uiManager->ShowBoxGameStartTimer(gameTable, remainingTime, show);
    }
}

void GameManager::UpdateBoxGameStartTimer(int32_t remainingTime, bool show) {
    if (uiManager != nullptr) {
        uiManager->UpdateBoxGameStartTimer(remainingTime, show);
    }
}

void GameManager::ShowStatusDialog(const StatusBroadcastData& statusData) {
    // This call brings no table, so the live one is fetched. When there is none, the last copy is
    // shown instead.
    if (auto live = Live()) {
        gameTable = *live;
    }
    if (uiManager != nullptr) {
        uiManager->ShowStatusDialog(gameTable, statusData);
    }
    if (strikerManager != nullptr) {
        strikerManager->RemoveTurn();
        strikerManager->ShowStrikerBar(false);
    }
    if (boardManager != nullptr) {
        // Sets the coins up afresh for the coming round. It relies on the refresh of `gameTable`
        // above for the current seats, colour and seed.
        boardManager->SetupCoins(BoardTableOf(gameTable));
        boardManager->SetCoinsRandomRotation(gameTable.seed);
    }
}

void GameManager::HideStatusDialog() {
    if (uiManager != nullptr) {
        uiManager->HideStatusDialog();
    }
}

void GameManager::SetRoundScore() {
    // Fetched again for the same reason as in ShowStatusDialog: the round scores are in the
    // session's table, not in an argument.
    if (auto live = Live()) {
        gameTable = *live;
    }
    if (uiManager != nullptr) {
        uiManager->SetRoundScore(gameTable);
    }
}

void GameManager::UpdateStatusTimer(float remainingTime, int32_t totalTime) {
    if (uiManager != nullptr) {
        uiManager->UpdateStatusTimer(remainingTime, totalTime);
    }
}

void GameManager::SetFreestyleUI() {
    if (uiManager != nullptr) {
        uiManager->SetFreestyleUI();
    }
}

// ------------------------------------------------------------------ actions

void GameManager::LeaveTable() {
    // The close message has to be sent before going back, while there is still a match to send it
    // through. Without an encoder the player leaves all the same, and the server is not told.
    if (auto encoder = Encoder()) {
        match_.Send(encoder->GetCloseData(gameTable));
    }
    if (strikerManager != nullptr) {
        strikerManager->RemoveTurn();
    }
    // Back at once: no answer from the server is awaited.
    match_.GoBackToPlatform(1.0f, CloseClientReasons::LeaveTable);
}

void GameManager::SendEmoji(const std::string& emojiId) {
    if (auto encoder = Encoder()) {
        match_.Send(encoder->GetSendMessage(gameTable, emojiId));
    }
}

void GameManager::SendMoveStriker(const CoinVector2& position, const CoinVector2& force) {
    if (auto encoder = Encoder()) {
        match_.Send(encoder->GetStrikerMoveData(gameTable, position, force));
    }
}

void GameManager::SendStrike(const CoinVector2& position, const CoinVector2& force) {
    if (auto encoder = Encoder()) {
        match_.Send(encoder->GetStrikeData(gameTable, position, force));
    }
}

void GameManager::SendSubmitTurn(const SubmitTurnReport& report) {
    auto live = Live();
    auto encoder = Encoder();
    // Unlike the strike messages, the report is built from the live table and not from the stored
    // copy, so it carries the session's current turn. If the table has gone, nothing is sent.
    if (live && encoder) {
        match_.Send(encoder->GetSubmitTurnData(*live, report));
    }
}

// ------------------------------------------------------------------ helpers

BoardTable GameManager::BoardTableOf(const Table& table) {
    // Copies only what the board and striker need, which keeps them apart from the session's full
    // Table. Seats stay in table order.
    BoardTable board;
    board.gameType = table.gameDefinition.gameType;
    board.turnId = table.turnId;
    board.activePlayer = table.activePlayer;
    board.localPlayerName = table.gamePlayer.playerName;
    board.assignedCoinType = table.gamePlayer.assignedCoinType;
    for (const Seat& seat : table.seats) {
        board.seats.push_back({seat.playerName, seat.seatPos});
    }
    return board;
}

TurnLayout GameManager::LayoutOf(const TurnFinishedBroadcastData& data, float seed) {
    TurnLayout layout;
    for (const Score& score : data.scores) {
        // The values follow the field order of BoardScore. The two queen flags are both bool, so
        // swapping them would compile and go unnoticed.
        layout.scores.push_back({score.playerName, score.queenPocketed, score.queenCovered, score.pocketedCoins});
    }
    layout.striker = data.striker;
    layout.coins = data.coins;
    layout.seed = seed;
    return layout;
}

void GameManager::Notice(const std::string& title, const std::string& message, std::function<void()> onOkay) {
    Debug::Log("GameManager: notice : " + title);
    // `onOkay` is passed on without being moved, because it is still needed here if the notice is
    // not shown. It must not be empty: calling an empty function throws.
    if (uiManager == nullptr || !uiManager->ShowNotice(title, message, "Okay", onOkay)) {
        // Nobody to press the button: the notice's answer is given at once.
        onOkay();
    }
}

void GameManager::Vibrate() {
    // There may be no haptics object, in which case the call does nothing.
    if (auto* haptics = Common::Utilities::MobileHaptics::GetInstance()) {
        haptics->High();
    }
}

}  // namespace Korvell::Games::Carrom
