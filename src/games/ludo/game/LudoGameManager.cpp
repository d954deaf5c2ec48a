/*
 * Runs a Ludo match on the client by standing between the session, the table screen, the board and
 * the host. Initialize registers a link with ApplicationContainer, wires the screen's and board's
 * callbacks back to this object and then opens the match connection. From there, session
 * operations come in, refresh the stored gameTable and are passed on to the screen, dice and
 * board. Player actions go the other way: they are checked against gameTable, turned into a frame
 * by the table's encoder and sent through match_. The match ends through a result, a notice or a
 * close, each handing control back to the host.
 */
#include "games/ludo/game/LudoGameManager.h"

#include "games/ludo/game/LudoManagerLink.h"
#include "games/ludo/game/LudoMatchAnswers.h"

#include <exception>

#include "common/debugger/Debug.h"
#include "common/debugger/LogMasking.h"
#include "common/extensions/StringExtensions.h"
#include "common/host/CloseClientReasons.h"
#include "common/host/GameStatusEvents.h"
#include "common/host/HostReturn.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/json/JsonRecord.h"
#include "common/overlay/OverlayMessage.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PopupBox.h"
#include "common/utilities/MobileHaptics.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Screen.h"
#include "games/ludo/api/LudoApiManager.h"
#include "games/ludo/api/ReportIssue.h"
#include "games/ludo/board/BoardCell.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/dice/DiceStage.h"
#include "games/ludo/dice/DiceStageDriver.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/LudoGameStatusEvent.h"
#include "games/ludo/launcher/LudoResultUsers.h"
#include "games/ludo/practice/LudoPracticeGameManager.h"
#include "games/ludo/protocol/CheckInResponse.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/FraudBroadcastData.h"
#include "games/ludo/protocol/PawnMovedBroadcastData.h"
#include "games/ludo/protocol/RConAckData.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/SendOrReceiveMessage.h"
#include "games/ludo/protocol/ServerProtocolNames.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/EncoderLocator.h"
#include "games/ludo/session/GameCommand.h"
#include "games/ludo/session/GameEncoder.h"
#include "games/ludo/session/GameIO.h"
#include "games/ludo/ui/screen/LudoGameConstants.h"
#include "games/ludo/ui/sound/LudoSoundManager.h"
#include "networking/websockets/ApplicationContext.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/IOHandler.h"
#include "session/services/SessionHost.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::CloseClientReasons;
using Common::GameStatusEvents;
using Common::StringExtensions;
using Common::Debugger::Debug;
using Networking::Websockets::ConnectionManager;

// Set by the first Awake and cleared in OnDestroy or, failing that, in the destructor. It does not
// own the component.
LudoGameManager* gInstance = nullptr;

// How long a local roll may wait for the recorded dice before the board is told anyway.
constexpr float kDiceShowLimitSeconds = 3.0f;

std::string Bool(bool value) {
    return value ? "True" : "False";
}

// std::to_string writes six decimals, so the zeros at the end are cut for the log: 3.5 goes from
// "3.500000" to "3.5". The cut stops at the point, which keeps the zeros of whole numbers: 10 goes
// from "10.000000" to "10." and then to "10".
std::string Num(float value) {
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // Only whole numbers still end in the point here.
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// Replaces "{0}", "{1}" ... with the arguments.
std::string Format(std::string text, std::initializer_list<std::string> args) {
    int index = 0;
    for (const auto& arg : args) {
        const std::string key = "{" + std::to_string(index++) + "}";
        // The search resumes after the inserted text, not at its start. An argument that holds its
        // own key would otherwise be replaced again and again without end.
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + arg.size())) {
            text.replace(at, key.size(), arg);
        }
    }
    return text;
}

}  // namespace

// Null before the first Awake and after teardown, so callers have to test it.
LudoGameManager* LudoGameManager::Instance() {
    return gInstance;
}

namespace {

// Ludo's settings for the shared match connection. They are handed over once, in the constructor,
// so a change here affects the whole life of the manager.
Session::MatchPolicy LudoMatchPolicy() {
    Session::MatchPolicy policy;
    policy.launchCookieSkipsCheckIn = true;
    policy.refreshOnRealTablesOnly = true;
    policy.disconnectedOverlay = LudoGameConstants::CHANNEL_DISCONNECTED;
    policy.orientation = Engine::ScreenOrientation::Portrait;
    return policy;
}

}  // namespace

// Members are built in the order the class declares them, not in the order written here. answers_
// has to stay declared before match_, because match_ is given a reference to it.
LudoGameManager::LudoGameManager() : answers_(*this), match_(*this, answers_, LudoMatchPolicy()) {}

// ------------------------------------------------------------------ lifecycle

void LudoGameManager::Awake() {
    // A second manager in the scene removes itself and leaves the first in place. It returns
    // before isInstance_ is set, and that flag keeps its OnEnable and OnDestroy away from the
    // shared hooks.
    if (gInstance != nullptr && gInstance != this) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
    isInstance_ = true;
    // The table's popups report here; board taps wait while any is open.
    PopupBox::SetHost(this);
    // A popup may already be open at this point, so the flag starts from the present state. Later
    // changes come through SetPopupOpen.
    isPopupOpen = PopupBox::IsPopupOpen();
    // The hook looks the manager up on each call instead of capturing this, so it answers false
    // when there is no manager.
    BoardCell::isPopupOpen = [] {
        const LudoGameManager* manager = Instance();
        return manager != nullptr && manager->IsPopupOpen();
    };
}

// Both checks compare pointers, so this does nothing after a normal OnDestroy, and nothing for a
// duplicate that Awake turned away.
LudoGameManager::~LudoGameManager() {
    // Freed without OnDestroy (a torn-down scene): leave no hook pointing here.
    if (PopupBox::Host() == this) {
        PopupBox::SetHost(nullptr);
    }
    if (gInstance == this) {
        gInstance = nullptr;
        BoardCell::isPopupOpen = nullptr;
    }
}

// Missing scene references are only logged. The manager keeps running, which is why the later uses
// of both pointers test them first.
void LudoGameManager::Start() {
    if (uiManager == nullptr) {
        Debug::LogError("GameManager: uiManager cannot be null");
    }
    if (boardManager == nullptr) {
        Debug::LogError("GameManager: boardManager cannot be null");
    }
}

void LudoGameManager::OnEnable() {
    // Depends on Awake having run first: only the accepted instance listens for the host's pause.
    if (isInstance_) {
        match_.ListenForHostPause();
    }
}

void LudoGameManager::OnDisable() {
    match_.StopListeningForHostPause();
}

// Drives the session container with the frame time. Nothing is ticked before Initialize has set up
// the handlers.
void LudoGameManager::Update() {
    if (initialized_) {
        ApplicationContainer::Instance().Update(Engine::Time::deltaTime());
    }
}

void LudoGameManager::OnDestroy() {
    // A rejected duplicate must stop here, or it would clear the hooks and session data of the
    // manager that is still in use.
    if (!isInstance_) {
        return;
    }
    if (initialized_) {
        auto& container = ApplicationContainer::Instance();
        // The container is unhooked only if it still holds this manager's link; a link registered
        // by another manager since then stays in place.
        if (container.GetGameManager() == link_) {
            container.SetGameManager(nullptr);
        }
        container.ClearGameData();
        Session::MatchConnection::ClearSessionHost();
    }
    if (PopupBox::Host() == this) {
        PopupBox::SetHost(nullptr);
    }
    BoardCell::isPopupOpen = nullptr;
    gInstance = nullptr;
}

void LudoGameManager::OnApplicationPause(bool paused) {
    match_.OnPauseChanged(paused, "OnApplicationPause");
}

void LudoGameManager::OnApplicationFocus(bool focused) {
    match_.OnApplicationFocus(focused);
}

// ------------------------------------------------------------------ start

void LudoGameManager::Initialize(const Table& table) {
    Debug::Log("GameManager table : " + table.gameDefinition.gameId + " : " + table.gamePlayer.playerName);
    Debug::Log("LudoGameManager Initialize : table : " + table.ToString());
    // Stored before anything else, since the encoder lookup, the check for the local player and
    // the screen calls below read this copy.
    gameTable = table;
    auto& container = ApplicationContainer::Instance();
    // Created once and reused, so a repeated Initialize registers the same link again instead of
    // leaving an older one behind.
    if (!link_) {
        link_ = std::make_shared<LudoManagerLink>(this);
    }
    // The link is registered before the handlers are set up, so the session has a manager to call
    // from the moment they exist.
    container.SetGameManager(link_);
    tableName_ = container.InitializeHandlers(table);
    // The container may hold its own version of the table once the handlers exist, and that one
    // replaces the launcher's copy. If none is found, the launcher's copy stays.
    if (auto live = Live()) {
        gameTable = *live;
    }
    initialized_ = true;
    match_.Begin(tableName_);
    if (uiManager != nullptr) {
        // The screen can keep this callback longer than the manager lives. The weak reference
        // turns a late press into a no-op.
        uiManager->onRollDice = [ref = Engine::WeakRef<LudoGameManager>(this)] {
            if (auto* self = ref.get())
                self->SendRollDice();
        };
        uiManager->SetLoading();
        uiManager->SetGameInfo(gameTable.gameDefinition);
    }
    if (boardManager != nullptr) {
        auto ref = Engine::WeakRef<LudoGameManager>(this);
        // The board reports the player's choice through these hooks and does not send anything
        // itself. SendMovePawn and SendPawnMovedA then decide whether a frame goes out.
        boardManager->host.sendMovePawn = [ref](int pawnId) {
            if (auto* self = ref.get())
                self->SendMovePawn(pawnId);
        };
        boardManager->host.sendPawnMovedA = [ref](const std::string& player, int turnId, int pawnId) {
            if (auto* self = ref.get())
                self->SendPawnMovedA(player, turnId, pawnId);
        };
        boardManager->SetupBoard(gameTable);
    }
    // Opened last, so the screen and board are already wired and set up when the first session
    // operation arrives.
    match_.Open();
}

void LudoGameManager::InitializePracticeTable(const Table& table) {
    // Only the table is stored. No link, handlers or connection are set up here, and initialized_
    // is left as it was, so a fresh manager does not tick the session container.
    gameTable = table;
}

// ------------------------------------------------------------------ session operations

void LudoGameManager::ChannelDisconnected() {
    // Connection trouble is passed straight to match_, which holds the reconnect and return state.
    // The table screen is not touched here.
    match_.ChannelDisconnected();
}

void LudoGameManager::OnReFailed() {
    match_.OnReFailed();
}

void LudoGameManager::OnNodeMisMatch() {
    match_.OnNodeMisMatch();
}

void LudoGameManager::SetConnected(float counter, Table& table) {
    Debug::Log("GameManager: SetConnected: " + Num(counter));
    // The session's table is copied on each operation that brings one. Methods without a table
    // argument, such as UpdateTurnTimer and Encoder, work from this copy and would otherwise use
    // old data.
    gameTable = table;
    if (uiManager)
        uiManager->SetWaitingForOpponent(counter, table);
}

void LudoGameManager::SetGameConfigData(const ConnectAckData& data) {
    Debug::Log(
        Format("GameConfiguration:: gameTime: {0},Turntime: {1},TotalLives:{2},PointsforTile:{3},"
               "MultiplierText:{4}",
               {std::to_string(data.gameTime), std::to_string(data.turnTime), std::to_string(data.totalLives),
                std::to_string(data.pointsForTile), Common::Json::Write(data.multipliers)}));
    if (uiManager) {
        // The game type comes from the stored table, since this operation brings only the
        // configuration.
        uiManager->SetRulesPanelData(data, gameTable.gameDefinition.gameType);
        uiManager->AppendServerVersionInIdentifier(data.buildTime);
    }
}

void LudoGameManager::ArrangeSeatsOnTable(Table& table) {
    Debug::Log("GameManager: ArrangeSeatsOnTable: " + std::to_string(table.seats.size()));
    gameTable = table;
    if (uiManager)
        uiManager->ShowSeats(table, false);
    // Clears what is left of an earlier throw before the seats are used; StartGame does the same.
    if (recordableDiceManager)
        recordableDiceManager->Stage().Manager().ResetForNext();
    if (boardManager)
        boardManager->ArrangeSeatsOnBoard(table);
}

void LudoGameManager::ShowGameStartTimer(Table& table, int32_t count, bool show) {
    Debug::Log("GameManager: ShowGameStartTimer: " + std::to_string(count) + " : " + Bool(show));
    if (uiManager)
        uiManager->SetStartTime(table, count, show);
}

void LudoGameManager::ShowGameTimer(Table& table, int32_t count, bool show) {
    Debug::Log("GameManager: ShowGameStartTimer: " + std::to_string(count) + " : " + Bool(show));
    if (uiManager)
        uiManager->SetGameTimer(table, count, show);
}

void LudoGameManager::UpdateTurnTimer(float remaining, int32_t totalTime) {
    if (uiManager)
        uiManager->UpdateTurnTimer(gameTable, remaining, totalTime);
}

// Serves both a new match and a return to a running one. The two differ only at the end: a refresh
// takes the overlay down, while a new start is reported to the host.
void LudoGameManager::StartGame(Table& table, bool isRefresh) {
    Debug::Log("GameManager: StartGame: " + table.ToString());
    gameTable = table;
    if (boardManager)
        boardManager->SetPlayerSideSprites(table);
    if (uiManager)
        uiManager->ShowSeats(table, true);
    if (recordableDiceManager)
        recordableDiceManager->Stage().Manager().ResetForNext();
    if (uiManager) {
        uiManager->InstantiateReportIssue(table);
        uiManager->EnableButtons(true, table.gameDefinition.gameType);
        // The start countdown is over once the match runs.
        if (uiManager->infoText().starts_with(LudoGameConstants::GAME_STARTING_IN))
            uiManager->HideGameInfoTextImmediately();
    }
    // gameTable was copied at the top, before the flag was set, so both tables need it. If only
    // the copy had it, the next operation's assignment could bring back the old value, and
    // SetRconData reads the flag from the session's table.
    gameTable.gameStarted = true;
    table.gameStarted = true;
    if (LudoSoundManager::Instance != nullptr)
        LudoSoundManager::Instance->PlayClip(CLIP::GAME_OPENING, true);
    if (isRefresh) {
        Session::MatchConnection::HideOverlay();
    } else {
        WriteLudoGameStatusCTEvent(GameStatusEvents::GameStated);
    }
}

void LudoGameManager::TurnChange(Table& table, const TurnChangeBroadcastData& data) {
    Debug::Log("GameManager: TurnChange: " + Common::Json::Write(data));
    // Raised before anything else, even on the disqualified path, so that a local roll still
    // waiting in ShowLocalRoll finds its turn over and leaves the board alone.
    ++turnSerial_;
    // The session's table is updated first and copied afterwards, so both agree on the players and
    // on whose turn it is.
    table.players = data.players;
    table.activePlayer = data.activePlayer;
    gameTable = table;
    for (const auto& player : data.players) {
        // Only the local player's entry matters here. The loop passes over the others and ends at
        // the first match.
        if (!IsSelf(player.playerName))
            continue;
        if (player.turnSkipped && uiManager)
            uiManager->OnTurnSkip(player.remainingSkips);
        // A player who has left but is marked as winner is not treated as disqualified; the turn
        // change goes on as usual for them.
        if (player.isLeftTable && !player.isWinner) {
            if (uiManager)
                uiManager->OnDisqualified(player.message);
            OpenGenericPopup("Disqualified!!", player.message,
                             [ref = Engine::WeakRef<LudoGameManager>(this)] {
                                 if (auto* self = ref.get())
                                     self->match_.GoBackToPlatform(0.5f, CloseClientReasons::Disqualified);
                             });
            // Leaves the whole method, not just the loop: after a disqualification neither the
            // screen nor the board is given the new turn. The return to the host waits for the
            // popup's button.
            return;
        }
        break;
    }
    if (uiManager)
        uiManager->OnTurnChanged(table, data);
    if (boardManager)
        boardManager->OnTurnChange(data);
    // Drawn again after the board has taken the new turn, and only if the player already had the
    // scores showing.
    if (uiManager && uiManager->isScoreAtTilesDisplayed())
        uiManager->ShowScoresAtCells();
}

void LudoGameManager::SendRollDice() {
    // Stops a press that arrives outside the player's turn, judged by the latest stored table.
    // SendMovePawn has the same guard.
    if (!gameTable.isSelfActivePlayer()) {
        Debug::Log("GameManager: SendRollDice: Not self active player");
        return;
    }
    // A practice roll is made locally by the practice manager, so no frame is sent.
    if (gameTable.isPracticeTable) {
        if (auto* practice = LudoPracticeGameManager::Instance())
            practice->RollDice();
        return;
    }
    if (auto encoder = Encoder())
        Send(encoder->GetRollDice(gameTable));
}

void LudoGameManager::DiceRolled(const DiceRolledBroadcastData& data) {
    Debug::Log("GameManager: RolledDice: " + Common::Json::Write(data));
    // An opponent's roll is only shown on the screen. The board is told about local rolls alone,
    // because those are the ones that offer pawns to tap.
    if (!IsSelf(data.activePlayer)) {
        if (uiManager)
            uiManager->OnDiceRolled(gameTable, data, nullptr);
        return;
    }
    StartRoutine(ShowLocalRoll(data));
}

Engine::Routine LudoGameManager::ShowLocalRoll(DiceRolledBroadcastData data) {
    // The recorded die shows the server's number; the board offers the pawns when the
    // throw is about to end, or after a bounded wait should the die never report.
    const std::uint64_t serial = turnSerial_;
    // Shared because the callback may run after this routine has given up waiting and ended.
    // Without a screen nobody would report, so the flag starts as true and the wait ends at once.
    auto shown = std::make_shared<bool>(uiManager == nullptr);
    if (uiManager)
        uiManager->OnDiceRolled(gameTable, data, [shown] { *shown = true; });
    co_await Engine::WaitForNextFrame{};
    // The limit is counted from the frame after the throw was handed over. If the clock reads 10.0
    // here, the board is told at 13.0 at the latest, even when the callback never comes.
    const double until = Engine::Time::time() + kDiceShowLimitSeconds;
    const Engine::WaitUntil shownOrLate{[shown, until] { return *shown || Engine::Time::time() >= until; }};
    co_await shownOrLate;
    // The serial was taken before the first wait. If it was 4 and a TurnChange or SetResult made
    // it 5 meanwhile, the roll belongs to a finished turn and its pawns must not be offered.
    if (serial != turnSerial_) {
        Debug::Log("GameManager: RolledDice: turn " + std::to_string(data.turnId) + " is over");
        co_return;
    }
    if (boardManager)
        boardManager->OnDiceRolled(data);
}

void LudoGameManager::SendMovePawn(int32_t pawnIndex) {
    if (!gameTable.isSelfActivePlayer()) {
        Debug::Log("GameManager: SendMovePawn: Not self active player");
        return;
    }
    // Practice moves have no server to go to, so nothing is sent for them.
    if (gameTable.isPracticeTable)
        return;
    if (auto encoder = Encoder())
        Send(encoder->GetMovePawn(gameTable, pawnIndex));
}

void LudoGameManager::PawnMoved(const PawnMovedBroadcastData& data) {
    Debug::Log("GameManager: MovedPawn: " + Common::Json::Write(data));
    if (boardManager)
        boardManager->OnPawnMoved(data);
}

void LudoGameManager::SendPawnMovedA(const std::string& playerName, int32_t turnId, int32_t pawnIndex) {
    // Only the local player's own moves are acknowledged. The check is on the name and not on the
    // active player, so the acknowledgement still goes out when the turn has already passed on;
    // turnId says which turn it belongs to.
    if (playerName != gameTable.gamePlayer.playerName) {
        Debug::Log("GameManager: SendPawnMovedA: Not self active player");
        return;
    }
    if (gameTable.isPracticeTable)
        return;
    if (auto encoder = Encoder())
        Send(encoder->GetPawnMovedAck(gameTable, playerName, turnId, pawnIndex));
}

void LudoGameManager::SeatCancel(Table& table, const std::string& leftPlayer, bool takeBackToLobby,
                                 PawnType pawnType) {
    Debug::Log("GameManager: SeatCancel: " + leftPlayer + " : " + Bool(takeBackToLobby));
    gameTable = table;
    // The server cancelling this player's own seat ends the match for this client: the
    // table is dead, so it must not stay on screen.
    if (takeBackToLobby || IsSelf(leftPlayer)) {
        EndWithNotice(leftPlayer + LudoGameConstants::OPPONENT_LEFT, CloseClientReasons::SeatCancel);
        return;
    }
    // Another player left and the match goes on: the notice is shown, and both the seat and the
    // pawns of that colour are removed.
    if (uiManager) {
        uiManager->SetGameInfoText(leftPlayer + LudoGameConstants::OPPONENT_LEFT, true);
        uiManager->RemoveLeftPlayerSeat(table, pawnType);
    }
    if (boardManager)
        boardManager->RemoveLeftPlayerPawns(pawnType);
}

void LudoGameManager::ClosePlayer(Table& table, const std::string& leftPlayer, bool takeBackToLobby) {
    Debug::Log("GameManager: ClosePlayer: " + leftPlayer + " : " + Bool(takeBackToLobby));
    gameTable = table;
    // The session decides whether the close ends the match for this client. If so, the seats are
    // left as they are and the host takes over.
    if (takeBackToLobby) {
        match_.GoBackToPlatform(1.0f, CloseClientReasons::LeaveTable);
        return;
    }
    // An empty name or the player's own name needs no notice about an opponent.
    if (uiManager && !IsSelf(leftPlayer) && !leftPlayer.empty()) {
        uiManager->SetGameInfoText(leftPlayer + LudoGameConstants::OPPONENT_LEFT, true);
        for (const Seat& seat : table.seats) {
            // Unlike SeatCancel, this operation brings no pawn type, so the seat is found by name,
            // ignoring case.
            if (StringExtensions::IsEqualsIgnoreCase(seat.playerName, leftPlayer))
                uiManager->RemoveLeftPlayerSeat(table, seat.pawnType());
        }
    }
}

void LudoGameManager::SetRconData(Table& table, const RConAckData& data) {
    Debug::Log("GameManager: SetRconData: " + Common::Json::Write(data));
    gameTable = table;
    // The session has answered the reconnect, so further attempts have to stop before the table is
    // shown again.
    match_.StopReconnecting();
    // Seats and buttons are restored only for a match already running. Before the start they are
    // left to StartGame, but the overlay comes down in both cases.
    if (table.gameStarted && uiManager) {
        uiManager->ShowSeats(table, true);
        uiManager->HideGameInfoTextImmediately();
        uiManager->EnableButtons(true, table.gameDefinition.gameType);
    }
    Session::MatchConnection::HideOverlay();
}

void LudoGameManager::FraudOnGame(Table& table, const FraudBroadcastData& data) {
    Debug::Log("GameManager: FraudOnGame: " + Common::Json::Write(data));
    gameTable = table;
    // The session has already closed the channel and stopped the timers: nothing more
    // can happen on this table, so the player is told and handed back to the host.
    EndWithNotice(data.message.empty() ? std::string(CloseClientReasons::Fraud) : data.message,
                  CloseClientReasons::Fraud);
}

void LudoGameManager::OnPlayerDisconnected(Table& table, const std::string& name) {
    Debug::Log("GameManager: OnPlayerDisconnected: " + name);
    // Without an active player no turn is running, so there is nobody to wait for and no notice is
    // shown.
    if (name.empty() || table.activePlayer.empty() || uiManager == nullptr)
        return;
    // If the player on turn drops out, the table has to wait for them, so the text differs from
    // the plain notice given for anyone else.
    if (StringExtensions::IsEqualsIgnoreCase(name, table.activePlayer)) {
        uiManager->SetGameInfoText(name + LudoGameConstants::WAIT_FOR_DISCONNECTED_OPPONENT_TO_RECONNECT,
                                   false);
    } else {
        uiManager->SetGameInfoText(name + LudoGameConstants::OPPONENT_DISCONNECTED, true);
    }
}

void LudoGameManager::SetResult(Table& table, const ResultBroadcastData& data) {
    Debug::Log("GameManager: SetResult: " + Common::Json::Write(data));
    gameTable = table;
    // Marked before the screen and board are updated, so that nothing they trigger is still sent
    // for this match and a later notice cannot replace the result.
    match_.MarkFinished();
    // The result also ends the turn, so a local roll still being shown does not reach the board.
    ++turnSerial_;
    match_.StopReconnecting();
    if (uiManager)
        uiManager->OnResult(table, data);
    if (boardManager)
        boardManager->OnResult(data);
    // The callback may run after this call has returned, when the session's table may have changed
    // or gone. It gets its own copies of the table and the result data.
    const Table snapshot = table;
    LudoGameStatusEvent event(&snapshot, GameStatusEvents::GameResult);
    Common::HostReturn::SendResult(
        *this, event.GetData(), [ref = Engine::WeakRef<LudoGameManager>(this), snapshot, data] {
            Debug::Log("GameManager: ShowResultWithDelay: " + Common::Json::Write(data));
            Common::Utilities::MobileHaptics::GetInstance()->High();
            auto record = LudoResultUsers::Record(snapshot, data);
            // The record is built from the copies, so the host gets its result even if the manager
            // is already destroyed. Only the overlay and the closing message depend on it.
            if (auto* self = ref.get()) {
                Session::MatchConnection::HideOverlay();
                for (const auto& player : data.players) {
                    if (self->IsSelf(player.playerName) && self->uiManager)
                        self->uiManager->SetGameInfoText(player.message, false);
                }
            }
            Debug::LogWarning(record.GetData());
            return record;
        });
}

void LudoGameManager::ReceiveChatMessage(Table&, const SendOrReceiveMessage& message) {
    Debug::Log("ReceiveChatMessage");
    if (uiManager)
        uiManager->ShowEmoji(gameTable, message.playerName, message.emojiId);
}

void LudoGameManager::OnNetworkStrengthUpdated(int32_t strength) {
    Debug::Log("GameManager: OnNetworkStrengthUpdated: " + std::to_string(strength));
    if (uiManager)
        uiManager->OnNetworkStrengthUpdated(strength);
}

// ------------------------------------------------------------------ actions

void LudoGameManager::OnQuitAnswer(bool leave) {
    // Both answers are reported, "Y" for leaving and "N" for staying, and the event goes out
    // before the request to leave.
    WriteLudoLeaveTableStatusCTEvent(LudoGameStatusEvents::LudoLeaveTable, leave ? "Y" : "N");
    if (leave)
        LeaveTable();
}

// Only asks the server to close the seat; the screen stays. The return to the host follows when
// the session calls ClosePlayer with takeBackToLobby set.
void LudoGameManager::LeaveTable() {
    if (auto encoder = Encoder())
        Send(encoder->GetCloseData(gameTable));
}

void LudoGameManager::SendEmoji(const std::string& emojiId) {
    if (gameTable.isPracticeTable)
        return;
    if (auto encoder = Encoder())
        Send(encoder->GetSendMessage(gameTable, emojiId));
}

void LudoGameManager::SubmitReportAnIssue(std::function<void(const std::string&)> onSuccess,
                                          std::function<void(const std::string&)> onFailure) {
    auto encoder = Encoder();
    // Without an encoder the failure callback runs at once, before this method returns, and no
    // request is made. The caller may pass an empty callback.
    if (!encoder) {
        if (onFailure)
            onFailure("no encoder for this table");
        return;
    }
    LudoApiManager::Instance().ReportAnIssue(
        encoder->GetReportData(gameTable, reportFraud, reportIssue, reportComment), std::move(onSuccess),
        std::move(onFailure), gameTable);
}

// ------------------------------------------------------------------ host records

void LudoGameManager::WriteLudoGameStatusCTEvent(std::string_view eventName, std::string_view message) {
    LudoGameStatusEvent event(&gameTable, eventName, message);
    // An event that could not be built is dropped without a message to the host. The other two
    // writers follow the same rule.
    if (event.IsBuilt())
        Common::NativePlatformCommunicator::SendEventToPlatform(event.GetData());
}

void LudoGameManager::WriteLudoLeaveTableStatusCTEvent(std::string_view eventName, std::string_view status,
                                                       std::string_view message) {
    LudoLeaveTableStatusEvent event(&gameTable, eventName, status, message);
    if (event.IsBuilt())
        Common::NativePlatformCommunicator::SendEventToPlatform(event.GetData());
}

void LudoGameManager::WriteLudoThemeChangeCTEvent(std::string_view eventName, std::string_view theme,
                                                  std::string_view message) {
    LudoThemeChangeEvent event(&gameTable, eventName, theme, message);
    if (event.IsBuilt())
        Common::NativePlatformCommunicator::SendEventToPlatform(event.GetData());
}

void LudoGameManager::ShowPawns(bool show) {
    if (boardManager)
        boardManager->ShowPawnAtIndex(show);
}

void LudoGameManager::CloseOpenedPopUps() {
    if (uiManager)
        uiManager->CloseOpenedPopUps();
}

// ------------------------------------------------------------------ helpers

std::shared_ptr<Table> LudoGameManager::Live() const {
    // The name stays empty until Initialize has set up the handlers, so null here means there is
    // no session table yet, or that the container has none under that name.
    return tableName_.empty() ? nullptr : ApplicationContainer::Instance().GetTable(tableName_);
}

// Looked up on each call, so it follows the game type and table kind of the latest gameTable.
// Callers test for null and then send nothing.
std::shared_ptr<const GameEncoder> LudoGameManager::Encoder() const {
    return EncoderLocator::GetGameEncoder(gameTable.gameDefinition.gameType, gameTable.isRealTable);
}

void LudoGameManager::Send(const std::string& frame) {
    // Once a notice ended the match or the result came, nothing more goes out for it.
    match_.Send(frame);
}

void LudoGameManager::EndWithNotice(const std::string& notice, std::string_view reason) {
    // A finished match keeps what it shows: a seat cancel or fraud message that arrives after the
    // result does not overwrite it or start a second return.
    if (match_.finished())
        return;
    if (uiManager) {
        // The buttons go off before the return starts, so the player cannot act on a table that is
        // over while the notice is still on screen.
        uiManager->EnableButtons(false, gameTable.gameDefinition.gameType);
        uiManager->DisableButtons();
        uiManager->SetGameInfoText(notice, false);
    }
    match_.GoBackToPlatform(1.0f, reason);
}

void LudoGameManager::OpenGenericPopup(const std::string& title, const std::string& message,
                                       std::function<void()> onOkay) {
    Debug::Log("GameManager: popup : " + title);
    // The notice takes the screen: whatever else was open closes (and cannot take the
    // notice with it when it closes later).
    PopupBox::HideOthers(nullptr);
    UI::LudoGenericPopup* popup = UI::LudoGenericPopup::Build(title, message, false);
    popup->SetYesButton("Okay", std::move(onOkay));
    popup->ShowPopup(true);
    // Held through a weak reference, so the manager does not keep the popup alive and
    // GenericPopup() gives null once it is gone.
    genericPopup = popup;
}

bool LudoGameManager::IsSelf(const std::string& name) const {
    // Case is ignored, so "Player1" and "PLAYER1" count as the same player.
    return StringExtensions::IsEqualsIgnoreCase(name, gameTable.gamePlayer.playerName);
}

}  // namespace Korvell::Games::Ludo
