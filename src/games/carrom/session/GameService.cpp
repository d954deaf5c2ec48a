/*
 * Applies the server's messages to a Carrom table. Heartbeat, network, striker move, fraud and
 * disconnect messages are handled on arrival, while the others are queued under a number that
 * ExecuteGameCommands later maps to a post-execute step. A typical step finds the table, reads the
 * body, updates timers and fields, publishes the table for readers on other threads, and
 * dispatches the screen work to the game manager. Bodies are read before state changes, so a
 * message that fails to read leaves the table as it was.
 */
#include "games/carrom/session/GameService.h"

#include <stdexcept>
#include <utility>

#include "common/debugger/Debug.h"
#include "common/json/NumberText.h"
#include "games/carrom/protocol/ConnectAckData.h"
#include "games/carrom/protocol/GameTypes.h"
#include "games/carrom/protocol/RConAckData.h"
#include "games/carrom/protocol/ResultBroadcastData.h"
#include "games/carrom/protocol/STimeBroadcastData.h"
#include "games/carrom/protocol/SeatCancelBroadcastData.h"
#include "games/carrom/protocol/SeatsBroadcastData.h"
#include "games/carrom/protocol/StartBroadcastData.h"
#include "games/carrom/protocol/StrikerEventData.h"
#include "games/carrom/protocol/TurnChangeBroadcastData.h"
#include "games/carrom/protocol/TurnFinishedBroadcastData.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/session/ConATimer.h"
#include "games/carrom/session/EncoderLocator.h"
#include "games/carrom/session/GameEncoder.h"
#include "games/carrom/session/STimer.h"
#include "games/carrom/session/TimerNames.h"
#include "games/carrom/session/TurnTimer.h"
#include "networking/websockets/ConnectionManager.h"
#include "session/protocol/DisconnectedBroadcastData.h"
#include "session/protocol/FraudBroadcastData.h"
#include "session/services/MainThreadGateway.h"
#include "session/steps/SessionSteps.h"
#include "session/steps/StepTable.h"
#include "session/tables/IgnoreCase.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Carrom {

using Common::Debugger::Debug;
using Session::IgnoreCase;
using Session::MainThreadGateway;
using Steps = Session::SessionSteps;
using Manager = ICarromGameManager;

namespace {

ApplicationContainer& Container() {
    return ApplicationContainer::Instance();
}

// The server sends seconds as floats and the timers count whole ones. Steps that also show the
// time pass the original float to the manager, so the screen and the timer may start from slightly
// different values.
int32_t Whole(float seconds) {
    return Steps::Truncate(seconds);
}

// Replaces the table's wait-for-opponent countdown with one of `counter` seconds.
void StartConAckTimer(const std::string& name, float counter) {
    Steps::ReplaceTimer(name, TimerNames::ConAckT,
                        std::make_shared<ConATimer>(Whole(counter), Session::SessionTiming::SecondMs(), name));
}

// Names are compared without regard to case. With no seats stored yet the answer is false for
// every player, so a turn change that arrives before the seats is ignored.
bool IsSeated(const Table& table, const std::string& player) {
    for (const Seat& seat : table.seats) {
        if (IgnoreCase::Equals(seat.playerName, player)) {
            return true;
        }
    }
    return false;
}

// Built once and shared by all services. The entries are pointers to virtual members, so running
// one on a freestyle service reaches its override. PostExecuteGamestartBroadcast takes an extra
// isRefresh flag and cannot be a row; PostExecuteStart and PostExecuteRefresh have the common
// signature and fill those places.
const Session::StepTable<GameService>& PostSteps() {
    using S = GameService;
    static const Session::StepTable<GameService> steps{
        {S::ConnectAck, &S::PostExecuteConnectAck},     {S::SeatsBroadcast, &S::PostExecuteSeatsBroadcast},
        {S::STimeBroadcast, &S::PostExecuteSTimeBroadcast}, {S::GameStart, &S::PostExecuteStart},
        {S::TurnChangeBroadcast, &S::PostExecuteTurnChangeBroadcast}, {S::SeatCancel, &S::PostExecuteSeatCancel},
        {S::Striked, &S::PostExecuteStriked},           {S::Refresh, &S::PostExecuteRefresh},
        {S::ResultBroadcast, &S::PostExecuteResultBroadcast}, {S::TurnFinished, &S::PostExecuteTurnFinished},
        {S::RConAck, &S::PostExecuteRConAck},           {S::ReFailed, &S::PostExecuteReFailed},
        {S::TurnSkippedAck, &S::PostExecuteTurnSkippedAck}, {S::ReceiveMessage, &S::PostExecuteReceiveMessage},
        {S::StatusBroadcast, &S::PostExecuteStatusBroadcast},
    };
    return steps;
}

}  // namespace

void GameService::ExecuteGameCommands(const std::shared_ptr<Session::SessionCommand>& command, int identifier) {
    // A null command is dropped here because the steps read command->tableID without testing it.
    if (command) {
        PostSteps().Run(*this, identifier, command);
    }
}

// Logs the arrival and queues the step's number with the command. shared_from_this requires the
// service to be owned by a shared_ptr already, so a service on the stack cannot queue anything.
void GameService::Queued(const Cmd& command, std::string_view operation, Step step) {
    Steps::LogExecute("GameService", operation, command);
    Container().Queue().PostExecute(command, step, shared_from_this());
}

// Looks the table up afresh on each call. A queued command may run after its table is gone, so
// callers test for null before using it.
std::shared_ptr<Table> GameService::TableOf(const Cmd& command) {
    return Container().GetTable(command->tableID);
}

// Uses the encoder for the table's type and kind; when there is none, nothing is sent and the
// locator has logged the error. Both start steps call it from their dispatched action, so it
// encodes the live table as it stands at that moment.
void GameService::SendStartA(const Table& table) {
    if (auto encoder = EncoderLocator::GetGameEncoder(table.gameDefinition.gameType, table.isRealTable)) {
        Steps::Send(table.tableName, encoder->GetStartA(table));
    }
}

// ---------------------------------------------------------------- at once

void GameService::ExecuteG(const Cmd& command) {
    Steps::LogExecute("GameService", "ExecuteG", command);
    Networking::Websockets::ConnectionManager::Instance().ResetHeartBeatBy(command->tableID);
}

void GameService::ExecuteNetworkSignal(const Cmd& command) {
    // The text is parsed on the calling thread, which may be the heartbeat's, and only the number
    // crosses to the main thread. The manager is looked up there, so one that has gone by then is
    // simply skipped.
    const int32_t strength = Steps::ParseStrength(command->data);
    MainThreadGateway::Dispatch([strength] {
        if (auto manager = Container().GetGameManager()) {
            manager->OnNetworkStrengthUpdated(strength);
        }
    });
}

void GameService::ExecuteMoveStriker(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    auto data = Steps::ReadBody<StrikerEventData>(command);
    // The key has no table name in it, so moves from all tables share one key. The action holds
    // the table's shared_ptr, which keeps the table alive until it runs.
    MainThreadGateway::DispatchKeyed(
        std::string(kMoveStrikerKey),
        [table, data = std::move(data)] {
            if (auto manager = Container().GetGameManager()) {
                manager->SetOpponentStrikerData(*table, data);
            }
        },
        MainThreadGateway::KeyPolicy::KeepPending);
}

void GameService::ExecuteFraud(const Cmd& command) {
    Steps::LogExecute("GameService", "ExecuteFraud", command);
    auto table = TableOf(command);
    // A fraud notice for a different game id is ignored, so a late message about an earlier table
    // cannot end the current match.
    if (!table || Steps::ForAnotherTable(command, table->gameDefinition.gameId)) {
        return;
    }
    auto data = Steps::ReadBody<Session::FraudBroadcastData>(command);
    // The channel and timers stop on arrival, without waiting for the queue, so no turn clock runs
    // on behind the fraud message.
    Steps::CloseChannel(command->tableID);
    Steps::RemoveTimers(command->tableID);
    Container().DispatchWith(table, [data = std::move(data)](Table& live, Manager& manager) {
        manager.FraudOnGame(live, data.code, data.message);
    });
}

// Only tells the screen who dropped out. The channel, timers and table fields stay as they are, so
// the match can go on.
void GameService::ExecuteDisconnected(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    auto data = Steps::ReadBody<Session::DisconnectedBroadcastData>(command);
    Container().DispatchWith(table, [name = std::move(data.disconnectedPlayer)](Table& live, Manager& manager) {
        manager.Disconnected(live, name);
    });
}

// ---------------------------------------------------------------- queued

void GameService::ExecuteConnectAck(const Cmd& c) {
    // Acknowledged at once: a channel lost while the step waits reconnects with "rcon#".
    Steps::AcknowledgeChannel(c->tableID, false);
    Queued(c, "ExecuteConnectAck", ConnectAck);
}
// Acknowledges in two stages, as the first connect does: false on arrival, then true in
// PostExecuteRConAck once the body has been read.
void GameService::ExecuteRConAck(const Cmd& c) {
    Steps::AcknowledgeChannel(c->tableID, false);
    Queued(c, "ExecuteRConAck", RConAck);
}
void GameService::ExecuteSeatsBroadcast(const Cmd& c) { Queued(c, "ExecuteSeatsBroadcast", SeatsBroadcast); }
void GameService::ExecuteSTimeBroadcast(const Cmd& c) { Queued(c, "ExecuteSTimeBroadcast", STimeBroadcast); }
void GameService::ExecuteGamestartBroadcast(const Cmd& c) { Queued(c, "ExecuteGamestartBroadcast", GameStart); }
void GameService::ExecuteRefresh(const Cmd& c) { Queued(c, "ExecuteRefresh", Refresh); }
void GameService::ExecuteTurnChangeBroadcast(const Cmd& c) { Queued(c, "ExecuteTurnChangeBroadcast", TurnChangeBroadcast); }
void GameService::ExecuteStriked(const Cmd& c) { Queued(c, "ExecuteStriked", Striked); }
void GameService::ExecuteTurnFinished(const Cmd& c) { Queued(c, "ExecuteTurnFinished", TurnFinished); }
void GameService::ExecuteReFailed(const Cmd& c) { Queued(c, "ExecuteReFailed", ReFailed); }
void GameService::ExecuteTurnSkippedAck(const Cmd& c) { Queued(c, "ExecuteTurnSkippedAck", TurnSkippedAck); }
void GameService::ExecuteReceiveMessage(const Cmd& c) { Queued(c, "ExecuteReceiveMessage", ReceiveMessage); }
void GameService::ExecuteStatusBroadcast(const Cmd& c) { Queued(c, "ExecuteStatusBroadcast", StatusBroadcast); }
void GameService::ExecuteSeatCancel(const Cmd& c) {
    auto table = TableOf(c);
    // Only a cancel known to concern another game is dropped. With no table here the command is
    // still queued, and the post step looks again and returns if there is still none.
    if (!table || !Steps::ForAnotherTable(c, table->gameDefinition.gameId)) {
        Queued(c, "ExecuteSeatCancel", SeatCancel);
    }
}
void GameService::ExecuteResultBroadcast(const Cmd& c) {
    auto table = TableOf(c);
    // Same rule as for a seat cancel: a result for another game id never reaches the queue, so it
    // cannot close this table's channel.
    if (!table || !Steps::ForAnotherTable(c, table->gameDefinition.gameId)) {
        Queued(c, "ExecuteResultBroadcast", ResultBroadcast);
    }
}

// ---------------------------------------------------------------- post-execute

void GameService::PostExecuteConnectAck(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    const auto data = Steps::ReadBody<ConnectAckData>(command);
    const std::string& name = command->tableID;
    Steps::RemoveTimer(name, TimerNames::TO);
    // A count of 0 starts no countdown, but SetConnected below still runs and receives the 0.
    if (data.counter > 0) {
        StartConAckTimer(name, data.counter);
    }
    // The second acknowledgement comes only after the body has been read; a body that throws
    // leaves the channel at the first stage, set on arrival.
    Steps::AcknowledgeChannel(name, true);
    // Later fraud, cancel and result messages are matched against this id, so it must be stored
    // before they are handled.
    table->gameDefinition.gameId = data.gameId;
    Container().Publish(name);
    Container().DispatchWith(table, [counter = data.counter](Table& live, Manager& manager) {
        manager.SetConnected(counter, live);
    });
}

void GameService::PostExecuteSeatsBroadcast(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        Debug::LogError("GameService - PostExecuteSeatsBroadcast - Null table found");
        return;
    }
    // The whole seat list is replaced, not merged. PostExecuteTurnChangeBroadcast checks its
    // player against this list.
    table->seats = Steps::ReadBody<SeatsBroadcastData>(command).seats;
    Container().Publish(command->tableID);
    Container().DispatchWith(table, [](Table& live, Manager& manager) { manager.ArrangeSeatsOnTable(live); });
}

void GameService::PostExecuteSTimeBroadcast(const Cmd& command) {
    // The table is only tested for existence; this step changes none of its fields and so does not
    // publish. The timer below takes the snapshot as last published.
    if (!TableOf(command)) {
        return;
    }
    const auto data = Steps::ReadBody<STimeBroadcastData>(command);
    const std::string& name = command->tableID;
    // The wait for an opponent ends when the start countdown begins; left running, both timers
    // would keep updating the screen.
    Steps::RemoveTimer(name, TimerNames::ConAckT);
    Steps::ReplaceTimer(name, TimerNames::ST,
                        std::make_shared<STimer>(Whole(data.startTime), Session::SessionTiming::SecondMs(), name,
                                                 Container().GetSnapshot(name)));
}

void GameService::PostExecuteGamestartBroadcast(const Cmd& command, bool isRefresh) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    const auto data = Steps::ReadBody<StartBroadcastData>(command);
    const std::string& name = command->tableID;
    // Clears every timer of the table, a running turn clock included. The freestyle override
    // removes just two by name.
    Steps::RemoveTimers(name);
    // The colour follows from who the server names as white. No active player is set in this step;
    // the next turn change supplies it.
    table->AssignCoinFrom(data.whitePlayer);
    table->seed = data.seed;
    table->roundId = data.roundId;
    table->gameStarted = true;
    Container().Publish(name);
    // Applied and acknowledged whatever follows it in the same burst.
    Container().DispatchKeptWith(table, [isRefresh](Table& live, Manager& manager) {
        // Sent from inside the action, directly before StartGame, so the server hears the
        // acknowledgement when the main thread actually starts the game.
        SendStartA(live);
        manager.StartGame(live, isRefresh);
    });
}

void GameService::PostExecuteTurnChangeBroadcast(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    const auto data = Steps::ReadBody<TurnChangeBroadcastData>(command);
    if (!IsSeated(*table, data.activePlayer)) {
        // Nobody at this table can take that turn: the striker would have no side.
        Debug::LogWarning("GameService - turnchange for a player who is not seated ignored : " + data.activePlayer);
        return;
    }
    const std::string& name = command->tableID;
    // Done after the seat check, so a rejected turn change leaves the start countdown and the
    // current turn untouched.
    Steps::RemoveTimer(name, TimerNames::ST);
    table->activePlayer = data.activePlayer;
    table->turnId = data.turnId;
    // Must come before the timer is built: TurnTimer receives the table's snapshot, and publishing
    // later could show it the previous active player.
    Container().Publish(name);
    // The timer gets both the time left and the full turn length. For a turn picked up with 12 of
    // 30 seconds left it receives 12 as its count and 30 as the maximum. Replacing by name means a
    // second turn change does not leave two clocks running.
    Steps::ReplaceTimer(name, TimerNames::TT,
                        std::make_shared<TurnTimer>(Whole(data.remainingTime), 1000, Whole(data.maxTurnTime), name,
                                                    Container().GetSnapshot(name)));
    Container().DispatchWith(table, [remaining = data.remainingTime](Table& live, Manager& manager) {
        manager.TurnChange(live, remaining);
    });
}

void GameService::PostExecuteStriked(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    auto data = Steps::ReadBody<StrikerEventData>(command);
    Container().DispatchWith(table, [data = std::move(data)](Table& live, Manager& manager) {
        manager.SetStriked(live, data);
    });
    // The turn clock stops once the strike is made. A body that fails to read throws earlier, so
    // the clock then keeps running.
    Steps::RemoveTimer(command->tableID, TimerNames::TT);
}

void GameService::PostExecuteTurnFinished(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    auto data = Steps::ReadBody<TurnFinishedBroadcastData>(command);
    // Scores are taken from the server as a whole, not added up locally. They are published below
    // before the screen is told, so snapshot readers and the manager agree.
    table->scores = data.scores;
    Steps::RemoveTimer(command->tableID, TimerNames::TT);
    Container().Publish(command->tableID);
    Container().DispatchWith(table, [data = std::move(data)](Table& live, Manager& manager) {
        manager.SetTurnFinished(live, data);
    });
}

void GameService::PostExecuteRConAck(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    auto data = Steps::ReadBody<RConAckData>(command);
    const std::string& name = command->tableID;
    // Actions still waiting were built from the state before the reconnect; dropping them first
    // keeps them from running over the state restored below. It must stay ahead of this step's own
    // dispatches, which would otherwise be dropped too.
    Steps::DropPendingActions();
    Steps::RemoveTimer(name, TimerNames::TO);
    // All old clocks go, since the server's reply decides what should be running; a countdown is
    // started again below if one is needed.
    Steps::RemoveTimers(name);
    Steps::AcknowledgeChannel(name, true);
    table->gameStarted = data.gameStarted();
    table->scores = data.scores;
    table->seats = data.seats;
    table->roundId = data.roundId;
    table->activePlayer = data.activePlayer;
    const std::string& type = table->gameDefinition.gameType;
    // Only classic tables take a colour from this reply. An empty whitePlayer keeps the colour
    // already assigned, because matching against an empty name would say nothing about who is
    // white.
    if ((type == GameTypes::ClassicBo3 || type == GameTypes::ClassicRegular) && !data.whitePlayer.empty()) {
        table->AssignCoinFrom(data.whitePlayer);
    }
    Container().Publish(name);
    // A positive count means the wait for an opponent is still on: a reply with counter 8 starts a
    // new countdown and shows it before the restored data. With 0 only SetRconData runs.
    if (data.counter > 0) {
        StartConAckTimer(name, data.counter);
        Debug::Log(Common::Json::NumberText::FormatFloat(data.counter) + " in rcon timer");
        Container().DispatchWith(table, [counter = data.counter](Table& live, Manager& manager) {
            manager.SetConnected(counter, live);
        });
    }
    // This has to be the last use of data, which is moved into the action; the counter and table
    // fields were copied out above.
    Container().DispatchWith(table, [data = std::move(data)](Table& live, Manager& manager) {
        manager.SetRconData(live, data);
    });
}

void GameService::PostExecuteSeatCancel(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    const auto data = Steps::ReadBody<SeatCancelBroadcastData>(command);
    const std::string& name = command->tableID;
    // The turn clock stops whoever left, while the table's other timers are cleared only when it
    // was the local player.
    Steps::RemoveTimer(name, TimerNames::TT);
    // When the opponent leaves, goBack is false and the channel stays open for what the server
    // sends next. When the local player leaves, goBack also tells the manager so.
    const bool goBack = table->IsSelf(data.leftPlayer);
    if (goBack) {
        // This player's seat is gone: nothing more may go out for the table.
        Steps::CloseChannel(name);
        Steps::RemoveTimers(name);
    }
    Container().DispatchWith(table, [left = data.leftPlayer, goBack](Table& live, Manager& manager) {
        manager.SeatCancel(live, left, goBack);
    });
}

void GameService::PostExecuteResultBroadcast(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    auto data = Steps::ReadBody<ResultBroadcastData>(command);
    // An empty score list is accepted only when the cause is USER_NOT_ENTERED, compared without
    // case. The throw comes before the channel, timers or table are touched and ends this message
    // alone.
    if (data.scores.empty() && !IgnoreCase::Equals(data.cause, GameOverCause::USER_NOT_ENTERED)) {
        // A result without score lines names nobody to pay: the match goes on until a
        // readable one.
        throw std::runtime_error("result body does not read: it has no scores");
    }
    const std::string& name = command->tableID;
    // If the channel is already gone, closing, timer removal and clearing are skipped, but the
    // result is still shown.
    if (Steps::ChannelExists(name)) {
        Steps::CloseChannel(name);
        Steps::RemoveTimers(name);
        Container().ClearGameData();
    }
    table->gameStarted = false;
    // Dispatched with the table pointer taken at the top of the step, not by name, so it does not
    // depend on a new lookup after ClearGameData.
    Container().DispatchWith(table, [data = std::move(data)](Table& live, Manager& manager) {
        manager.SetResult(live, data);
    });
}

void GameService::PostExecuteReFailed(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    // Timers and channel are touched only while the channel exists; the pending actions are
    // dropped and the failure reported in either case.
    if (Steps::ChannelExists(command->tableID)) {
        Steps::RemoveTimers(command->tableID);
        Steps::CloseChannel(command->tableID);
    }
    // Dropped before OnReFailed is dispatched, so older screen updates do not run first and the
    // notice itself is not thrown away.
    Steps::DropPendingActions();
    Container().DispatchWith(table, [](Table&, Manager& manager) { manager.OnReFailed(); });
}

// Passes the message on for display only; no table field changes, so nothing is published.
void GameService::PostExecuteReceiveMessage(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    auto data = Steps::ReadBody<SendOrReceiveMessage>(command);
    Container().DispatchWith(table, [data = std::move(data)](Table& live, Manager& manager) {
        manager.ReceiveChatMessage(live, data);
    });
}

void GameService::PostExecuteTurnSkippedAck(const Cmd& command) {
    TableOf(command);
}

// Only logs the arrival at this level: no table is looked up and the body is not read.
void GameService::PostExecuteStatusBroadcast(const Cmd& command) {
    Debug::Log("GameService - PostExecuteStatusBroadcast on server : " + command->tableID);
}

}  // namespace Korvell::Games::Carrom
