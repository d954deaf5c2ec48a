/*
 * Applies the server's messages for a Ludo table in two stages. An execute step logs the command
 * and then either acts at once or queues it with a step number. When the queue hands that number
 * back, ExecuteGameCommands finds the matching post-execute step in PostSteps and runs it. Most of
 * those steps look the table up by the command's tableID, drop the command if the table is gone,
 * read the body, change the table and its timers, and dispatch a call to the game manager. The
 * order inside a step matters: pending dispatches and old timers are cleared before new ones are
 * added.
 */
#include "games/ludo/session/GameService.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/debugger/Debug.h"
#include "common/json/NumberText.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/CloseAckData.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/DisconnectedBroadcastData.h"
#include "games/ludo/protocol/FraudBroadcastData.h"
#include "games/ludo/protocol/PawnMovedBroadcastData.h"
#include "games/ludo/protocol/RConAckData.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/STimeBroadcastData.h"
#include "games/ludo/protocol/SeatCancelBroadcastData.h"
#include "games/ludo/protocol/SeatsBroadcastData.h"
#include "games/ludo/protocol/SendOrReceiveMessage.h"
#include "games/ludo/protocol/StartBroadcastData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/ConATimer.h"
#include "games/ludo/session/EncoderLocator.h"
#include "games/ludo/session/GameEncoder.h"
#include "games/ludo/session/GameTimer.h"
#include "games/ludo/session/ILudoGameManager.h"
#include "games/ludo/session/STimer.h"
#include "games/ludo/session/TimerNames.h"
#include "games/ludo/session/TurnTimer.h"
#include "session/steps/SessionSteps.h"
#include "session/steps/StepTable.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/IOHandler.h"
#include "session/services/MainThreadGateway.h"
#include "session/services/SessionLog.h"
#include "session/tables/IgnoreCase.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;
using Networking::Websockets::ConnectionManager;
using Networking::Websockets::ThreadMonitors;
using Session::IgnoreCase;
using Session::MainThreadGateway;
using Session::SessionTiming;

namespace {

using Steps = Session::SessionSteps;

ApplicationContainer& Container() {
    return ApplicationContainer::Instance();
}

void RemoveTimer(const std::string& table, std::string_view entry) {
    Steps::RemoveTimer(table, entry);
}

int32_t Truncate(float seconds) {
    return Steps::Truncate(seconds);
}

template <class T>
T ReadBody(const GameService::Cmd& command) {
    // A body that does not read throws, so the steps below call this before they change the table
    // or close anything.
    return Steps::ReadBody<T>(command);
}

// The usual way to reach the manager. Calls sent this way can be discarded by a later
// ClearDispatchList; the game start uses DispatchKeptWith instead to avoid that.
void DispatchToManager(std::shared_ptr<Table> table, ApplicationContainer::ManagerCall call) {
    Container().DispatchWith(std::move(table), std::move(call));
}

// Timers are given the container's snapshot of the table, not the live Table.
std::shared_ptr<Session::TableSnapshot<Table>> Snapshot(const std::string& table) {
    return Container().GetSnapshot(table);
}

void LogExecute(std::string_view operation, const GameService::Cmd& command) {
    Steps::LogExecute("GameService", operation, command);
}

// The post-execute steps by the number the queue passes back.
const Session::StepTable<GameService>& PostSteps() {
    using S = GameService;
    // Built once, on first use. A new queued message needs a value in Step, an entry here and an
    // execute step that queues it. Start and refresh go through small wrappers, because an entry
    // takes only the command while PostExecuteGamestartBroadcast also needs a flag.
    static const Session::StepTable<GameService> table{
        {S::ConnectAck, &S::PostExecuteConnectAck},
        {S::SeatsBroadcast, &S::PostExecuteSeatsBroadcast},
        {S::STimeBroadcast, &S::PostExecuteSTimeBroadcast},
        {S::GameStart, &S::PostExecuteStart},
        {S::TurnChangeBroadcast, &S::PostExecuteTurnChangeBroadcast},
        {S::SeatCancel, &S::PostExecuteSeatCancel},
        {S::DiceRolledBroadcast, &S::PostExecuteDiceRolledBroadcast},
        {S::PawnMovedBroadcast, &S::PostExecutePawnMovedBroadcast},
        {S::Refresh, &S::PostExecuteRefresh},
        {S::ResultBroadcast, &S::PostExecuteResultBroadcast},
        {S::RConAck, &S::PostExecuteRConAck},
        {S::ReFailed, &S::PostExecuteReFailed},
        {S::TurnSkippedAck, &S::PostExecuteTurnSkippedAck},
        {S::ReceiveMessage, &S::PostExecuteReceiveMessage},
        {S::StatusBroadcast, &S::PostExecuteStatusBroadcast},
        {S::CloseAck, &S::PostExecuteCloseAck},
    };
    return table;
}

}  // namespace

// Passes shared ownership of this service along with the command. The service must therefore be
// owned by a shared_ptr already, otherwise shared_from_this throws.
void GameService::Queue(const Cmd& command, Step step) {
    Container().Queue().PostExecute(command, step, shared_from_this());
}

// Entry point for the queue: the identifier is the number given to Queue earlier. A null command
// is ignored.
void GameService::ExecuteGameCommands(const std::shared_ptr<Session::SessionCommand>& command, int identifier) {
    if (command) {
        PostSteps().Run(*this, identifier, command);
    }
}

void GameService::PostExecuteStart(const Cmd& command) {
    PostExecuteGamestartBroadcast(command, false);
}

void GameService::PostExecuteRefresh(const Cmd& command) {
    PostExecuteGamestartBroadcast(command, true);
}

// ---------------------------------------------------------------- immediate

void GameService::ExecuteG(const Cmd& command) {
    // A sign of life from the server: it only resets the heartbeat of this table's channel, and no
    // body is read.
    LogExecute("ExecuteG", command);
    ConnectionManager::Instance().ResetHeartBeatBy(command->tableID);
}

void GameService::ExecuteNetworkSignal(const Cmd& command) {
    LogExecute("ExecuteNetworkSignal", command);
    // Parsed before the dispatch, so the lambda carries only a number and does not hold the
    // command.
    const int32_t strength = Steps::ParseStrength(command->data);
    MainThreadGateway::Dispatch([strength] {
        // The manager is looked up when the lambda runs, since it may be gone by then. No table is
        // needed, so this does not use DispatchToManager.
        if (auto manager = Container().GetGameManager()) {
            manager->OnNetworkStrengthUpdated(strength);
        }
    });
}

// Handled at once and not queued. It changes neither the table nor its timers; it only tells the
// manager which player dropped.
void GameService::ExecuteDisconnected(const Cmd& command) {
    LogExecute("ExecuteDisconnected", command);
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto data = ReadBody<DisconnectedBroadcastData>(command);
    // Only the name is captured, as the rest of the body is not used.
    DispatchToManager(table, [name = data.disconnectedPlayer](Table& live, ILudoGameManager& manager) {
        manager.OnPlayerDisconnected(live, name);
    });
}

// Ends the table's connection at once, without waiting for messages still in the queue.
void GameService::ExecuteFraud(const Cmd& command) {
    LogExecute("ExecuteFraud", command);
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    // A message meant for another game must not close this table's channel, so this check comes
    // before any change.
    if (Steps::ForAnotherTable(command, table->gameDefinition.gameId)) {
        return;
    }
    // Read before the channel is closed: if the body does not read, the exception leaves the
    // channel and timers as they were.
    auto data = ReadBody<FraudBroadcastData>(command);
    ConnectionManager::Instance().CloseConnectionBy(command->tableID);
    ThreadMonitors::Instance().RemoveTimerByKey(command->tableID);
    DispatchToManager(table, [data = std::move(data)](Table& live, ILudoGameManager& manager) {
        manager.FraudOnGame(live, data);
    });
}

// Forgets the cookie that ties the client to a server node, closes the channel and lets the
// manager react.
void GameService::ExecuteNodeMisMatch(const Cmd& command) {
    LogExecute("ExecuteNodeMisMatch", command);
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    // Logged before the clear on the next line, after which the value is gone.
    Debug::Log("On Node MisMatch for awsAlbCookie : " + table->gameDefinition.awsAlbCookie);
    table->gameDefinition.awsAlbCookie.clear();
    // Published before the channel closes, so whoever reads the published table after the close no
    // longer finds the old cookie.
    Container().Publish(command->tableID);
    ConnectionManager::Instance().CloseConnectionBy(command->tableID);
    DispatchToManager(table, [](Table&, ILudoGameManager& manager) { manager.OnNodeMisMatch(); });
}

// ---------------------------------------------------------------- queued

void GameService::ExecuteConnectAck(const Cmd& command) {
    LogExecute("ExecuteConnectAck", command);
    // The channel is marked unacknowledged until the queued step has read the body and marks it
    // true. A body that does not read therefore leaves it unacknowledged.
    Steps::AcknowledgeChannel(command->tableID, false);
    Queue(command, ConnectAck);
}

void GameService::ExecuteRConAck(const Cmd& command) {
    LogExecute("ExecuteRConAck", command);
    // Same two stages as ExecuteConnectAck: false here, true in PostExecuteRConAck.
    Steps::AcknowledgeChannel(command->tableID, false);
    Queue(command, RConAck);
}

void GameService::ExecuteSeatsBroadcast(const Cmd& c) {
    LogExecute("ExecuteSeatsBroadcast", c);
    Queue(c, SeatsBroadcast);
}
void GameService::ExecuteSTimeBroadcast(const Cmd& c) {
    LogExecute("ExecuteSTimeBroadcast", c);
    Queue(c, STimeBroadcast);
}
void GameService::ExecuteGamestartBroadcast(const Cmd& c) {
    LogExecute("ExecuteGamestartBroadcast", c);
    Queue(c, GameStart);
}
// Has its own step number although it shares the start's code, so that the queued step knows to
// apply the body as a refresh.
void GameService::ExecuteRefresh(const Cmd& c) {
    LogExecute("ExecuteRefresh", c);
    Queue(c, Refresh);
}
void GameService::ExecuteTurnChangeBroadcast(const Cmd& c) {
    LogExecute("ExecuteTurnChangeBroadcast", c);
    Queue(c, TurnChangeBroadcast);
}
void GameService::ExecuteDiceRolledBroadcast(const Cmd& c) {
    LogExecute("ExecuteDiceRolledBroadcast", c);
    Queue(c, DiceRolledBroadcast);
}
void GameService::ExecutePawnMovedBroadcast(const Cmd& c) {
    LogExecute("ExecutePawnMovedBroadcast", c);
    Queue(c, PawnMovedBroadcast);
}
void GameService::ExecuteSeatCancel(const Cmd& c) {
    LogExecute("ExecuteSeatCancel", c);
    // Only a known table can reject the message as another game's. With no table it is still
    // queued, and the post-execute step drops it if there is still none.
    if (auto table = Container().GetTable(c->tableID); table && Steps::ForAnotherTable(c, table->gameDefinition.gameId)) {
        return;
    }
    Queue(c, SeatCancel);
}
void GameService::ExecuteCloseAck(const Cmd& c) {
    LogExecute("ExecuteCloseAck", c);
    Queue(c, CloseAck);
}
void GameService::ExecuteResultBroadcast(const Cmd& c) {
    LogExecute("ExecuteResultBroadcast", c);
    // Checked before queueing, as for a seat cancel: another game's result must not end this
    // table.
    if (auto table = Container().GetTable(c->tableID); table && Steps::ForAnotherTable(c, table->gameDefinition.gameId)) {
        return;
    }
    Queue(c, ResultBroadcast);
}
void GameService::ExecuteReFailed(const Cmd& c) {
    LogExecute("ExecuteReFailed", c);
    Queue(c, ReFailed);
}
// Queued like the rest, though its post-execute step has nothing to do.
void GameService::ExecuteTurnSkippedAck(const Cmd& c) {
    LogExecute("ExecuteTurnSkippedAck", c);
    Queue(c, TurnSkippedAck);
}
void GameService::ExecuteReceiveMessage(const Cmd& c) {
    LogExecute("ExecuteReceiveMessage", c);
    Queue(c, ReceiveMessage);
}
void GameService::ExecuteStatusBroadcast(const Cmd& c) {
    LogExecute("ExecuteStatusBroadcast", c);
    Queue(c, StatusBroadcast);
}

// ---------------------------------------------------------------- post-execute

void GameService::PostExecuteConnectAck(const Cmd& command) {
    // The table may have been removed while the command waited in the queue, so every post-execute
    // step that needs it looks it up again.
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto data = ReadBody<ConnectAckData>(command);
    Debug::Log("GameService - PostExecuteConnectAck: " + command->data + " and " +
               Common::Json::NumberText::FormatFloat(data.counter) + " is the timer from server");
    const std::string& name = command->tableID;
    // The connect was answered, so the TO timer must not fire any more.
    RemoveTimer(name, TimerNames::TO);
    // A counter of zero or less means there is no countdown to show, and no timer is started.
    if (data.counter > 0) {
        Steps::ReplaceTimer(name, TimerNames::ConAckT,
                     std::make_shared<ConATimer>(Truncate(data.counter), SessionTiming::SecondMs(), name,
                                                 Snapshot(name)));
    }
    Steps::AcknowledgeChannel(name, true);
    // Later messages are compared with this id in ForAnotherTable, so it is set and published
    // before the manager is told. It is copied here because data is moved into the lambda below.
    table->gameDefinition.gameId = data.gameId;
    Container().Publish(name);
    DispatchToManager(table, [data = std::move(data)](Table& live, ILudoGameManager& manager) {
        manager.SetConnected(data.counter, live);
        manager.SetGameConfigData(data);
    });
}

// Takes over the seat list and copies this player's pawn type and picture from their own seat.
void GameService::PostExecuteSeatsBroadcast(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        Debug::LogError("GameService - PostExecuteSeatsBroadcast - Null table found");
        return;
    }
    auto data = ReadBody<SeatsBroadcastData>(command);
    // Points into data.seats, so it has to be read before the list is moved into the table.
    const Seat* own = nullptr;
    for (const auto& seat : data.seats) {
        // An exact match, case included, unlike the leftPlayer comparisons in the seat cancel and
        // close steps.
        if (seat.playerName == table->gamePlayer.playerName) {
            own = &seat;
            break;
        }
    }
    if (!own) {
        // Thrown before the first change, so the table keeps its previous seats when this player
        // is not in the list.
        throw std::runtime_error("seats without this player: " + table->gamePlayer.playerName);
    }
    table->gamePlayer.assignedPawnType = own->assignedPawnType;
    table->gamePlayer.profilePicture = own->profilePic;
    table->seats = std::move(data.seats);
    table->noOfPawnsToBeKeptInBase = data.noOfPawnsInBase;
    // Published before the dispatch, so the published table already has the new seats when the
    // manager arranges them.
    Container().Publish(command->tableID);
    DispatchToManager(table,
                      [](Table& live, ILudoGameManager& manager) { manager.ArrangeSeatsOnTable(live); });
}

void GameService::PostExecuteSTimeBroadcast(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto data = ReadBody<STimeBroadcastData>(command);
    const std::string& name = command->tableID;
    // The start countdown takes over from the one begun by the connect or reconnect
    // acknowledgement, so that one is stopped first.
    RemoveTimer(name, TimerNames::ConAckT);
    // Nothing is dispatched to the manager from here; this step only swaps the timers. The ST
    // timer runs until a turn change, a disconnect or a wider timer clean-up removes it.
    Steps::ReplaceTimer(
        name, TimerNames::ST,
        std::make_shared<STimer>(Truncate(data.startTime), SessionTiming::SecondMs(), name, Snapshot(name)));
}

// Shared by start and refresh. The flag changes the log text and is passed to StartGame; the
// timers, the table and the reply to the server are handled alike.
void GameService::PostExecuteGamestartBroadcast(const Cmd& command, bool isRefresh) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto data = ReadBody<StartBroadcastData>(command);
    Debug::Log(
        (isRefresh ? "GameService - PostExecuteRefresh: " : "GameService - PostExecuteGamestartBroadcast: ") +
        command->data);
    const std::string& name = command->tableID;
    // The countdowns from before the start are over. This must come before GameT is created, or
    // the new timer would be removed along with them.
    ThreadMonitors::Instance().RemoveTimerByKey(name);
    // A start with no game time, such as 0, gets no GameT timer here; the next turn change starts
    // one from its own gameTime.
    if (const int32_t gameTime = Truncate(data.gameTime); gameTime >= 1) {
        Steps::ReplaceTimer(name, TimerNames::GameT,
                     std::make_shared<GameTimer>(gameTime, SessionTiming::SecondMs(), name, Snapshot(name)));
    }
    table->gameStarted = true;
    Container().Publish(name);
    // Applied and acknowledged whatever follows: the server answers "refresh#" with the
    // refresh and the current turn change at once, and the turn change must not
    // discard it.
    Container().DispatchKeptWith(table, [isRefresh](Table& live, ILudoGameManager& manager) {
        // Runs before the reply is written, so a StartGame that throws sends no acknowledgement to
        // the server.
        manager.StartGame(live, isRefresh);
        // Without an encoder for this game type and table kind the game still starts, but no reply
        // is sent.
        if (auto encoder = EncoderLocator::GetGameEncoder(live.gameDefinition.gameType, live.isRealTable)) {
            ConnectionManager::Instance().WriteDataOnServer(live.tableName, encoder->GetStartA(live));
        }
    });
}

// Makes the server's turn the current one: old countdowns and pending manager calls go, then the
// table, timers and manager are brought up to date.
void GameService::PostExecuteTurnChangeBroadcast(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto data = ReadBody<TurnChangeBroadcastData>(command);
    const std::string& name = command->tableID;
    RemoveTimer(name, TimerNames::ST);
    // Manager calls still waiting belong to the turn that has ended. This must precede the
    // dispatch below, or it would discard this turn's own call.
    MainThreadGateway::ClearDispatchList();
    table->activePlayer = data.activePlayer;
    table->turnId = data.turnId;
    Container().Publish(name);
    // Restarted on each turn change from the server's game time, so a drift in the local countdown
    // does not build up over the match.
    Steps::ReplaceTimer(name, TimerNames::GameT,
                 std::make_shared<GameTimer>(Truncate(data.gameTime), SessionTiming::SecondMs(), name,
                                             Snapshot(name)));
    // The remaining and the full turn time are passed separately: with 12 seconds left of 30, the
    // countdown gets 12 and still knows the 30.
    Steps::ReplaceTimer(name, TimerNames::TT,
                 std::make_shared<TurnTimer>(Truncate(data.remainingTime), 1000, Truncate(data.maxTurnTime),
                                             name, Snapshot(name)));
    // Copied out first, because data is moved in the capture list below.
    const int32_t turnId = data.turnId;
    DispatchToManager(table, [data = std::move(data), turnId](Table& live, ILudoGameManager& manager) {
        Debug::LogError("DispatchOnMainThread : " + std::to_string(turnId));
        // A failure while showing the turn is caught here, so it can be reported to the server as
        // well as logged. Only std::exception is caught; anything else leaves the lambda.
        try {
            manager.TurnChange(live, data);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception on try-catch block of PostExecuteTurnChange: ") +
                            e.what());
            // The report goes to the server as a client log entry, and only if an encoder exists
            // for this table.
            if (auto encoder =
                    EncoderLocator::GetGameEncoder(live.gameDefinition.gameType, live.isRealTable)) {
                ConnectionManager::Instance().WriteDataOnServer(
                    live.tableName,
                    encoder->GetClientLog(
                        live,
                        std::string("Exception on try-catch block of PostExecuteTurnChange: ") + e.what() +
                            ".",
                        "PostExecuteTurnChange"));
            }
        }
    });
}

// Passes the roll to the manager only. The table and the timers stay as they are, so the turn
// countdown goes on until the pawn has moved or the turn changes.
void GameService::PostExecuteDiceRolledBroadcast(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto data = ReadBody<DiceRolledBroadcastData>(command);
    DispatchToManager(
        table, [data = std::move(data)](Table&, ILudoGameManager& manager) { manager.DiceRolled(data); });
}

void GameService::PostExecutePawnMovedBroadcast(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto data = ReadBody<PawnMovedBroadcastData>(command);
    // The player has moved, so the turn countdown stops. GameT is left running because the match
    // goes on.
    RemoveTimer(command->tableID, TimerNames::TT);
    // Must come before the dispatch of this move, which would otherwise be discarded with the
    // older calls.
    MainThreadGateway::ClearDispatchList();
    DispatchToManager(
        table, [data = std::move(data)](Table&, ILudoGameManager& manager) { manager.PawnMoved(data); });
}

// Handles any player's seat being cancelled. The manager is told in either case; the timers and
// channel are closed only if the seat was this client's own.
void GameService::PostExecuteSeatCancel(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    // Read before the clean-up, since the name in the body decides whether there is one.
    auto data = ReadBody<SeatCancelBroadcastData>(command);
    if (IgnoreCase::Equals(data.leftPlayer, table->gamePlayer.playerName)) {
        // This player's own seat is gone: the table is over for this client, and nothing
        // more may go out for it.
        Steps::RemoveTimers(command->tableID);
        Steps::CloseChannel(command->tableID);
    }
    DispatchToManager(table, [data = std::move(data)](Table& live, ILudoGameManager& manager) {
        manager.SeatCancel(live, data.leftPlayer, false, ParsePawnType(data.assignedPawnType));
    });
}

// Confirms that a player has left. Whoever it was, the turn countdown stops; the remaining timers
// and the channel go only when it was this player.
void GameService::PostExecuteCloseAck(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto data = ReadBody<CloseAckData>(command);
    const std::string& name = command->tableID;
    RemoveTimer(name, TimerNames::TT);
    // Worked out once and passed on, so the clean-up here and the manager's ClosePlayer act on the
    // same answer.
    const bool goBack = IgnoreCase::Equals(data.leftPlayer, table->gamePlayer.playerName);
    if (goBack) {
        ThreadMonitors::Instance().RemoveTimerByKey(name);
        ConnectionManager::Instance().CloseConnectionBy(name);
    }
    // Captures just the name and the flag; the rest of the body is not needed.
    DispatchToManager(table, [left = data.leftPlayer, goBack](Table& live, ILudoGameManager& manager) {
        manager.ClosePlayer(live, left, goBack);
    });
}

// Rebuilds the session after a reconnect. The reply carries the seats, round and started flag, so
// local leftovers are cleared first and the server's values put in their place.
void GameService::PostExecuteRConAck(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto data = ReadBody<RConAckData>(command);
    Debug::Log("GameService - PostExecuteRConAck: " + command->data);
    const std::string& name = command->tableID;
    // Calls queued before the reconnect describe an older state. Clearing comes first, so that the
    // dispatch at the end of this step survives.
    MainThreadGateway::ClearDispatchList();
    RemoveTimer(name, TimerNames::TO);
    // Removes the timers from before the reconnect. It has to precede the ConAckT timer below,
    // which would otherwise go with them.
    ThreadMonitors::Instance().RemoveTimerByKey(name);
    Steps::AcknowledgeChannel(name, true);
    // Copied and not moved, because SetRconData still receives the whole body, seats included.
    table->seats = data.seats;
    table->roundId = data.roundId;
    table->gameStarted = data.gameStarted;
    // Published before the timer takes its snapshot, so the snapshot is taken after the seats,
    // round and started flag have changed.
    Container().Publish(name);
    if (data.counter > 0) {
        Steps::ReplaceTimer(name, TimerNames::ConAckT,
                     std::make_shared<ConATimer>(Truncate(data.counter), SessionTiming::SecondMs(), name,
                                                 Snapshot(name)));
        Debug::Log(Common::Json::NumberText::FormatFloat(data.counter) + " in rcon timer");
    }
    DispatchToManager(table, [data = std::move(data)](Table& live, ILudoGameManager& manager) {
        // Same condition as for the timer above: with no counter, the manager is not told of a
        // countdown and only receives the reconnect data.
        if (data.counter > 0) {
            manager.SetConnected(data.counter, live);
        }
        manager.SetRconData(live, data);
    });
}

void GameService::PostExecuteResultBroadcast(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto data = ReadBody<ResultBroadcastData>(command);
    // All three conditions must hold to reject the body. One winner is enough to accept it, and so
    // is the cause USER_NOT_ENTERED in any letter case with both lists empty. Being ahead of the
    // clean-up, the throw leaves the channel and timers in place.
    if (data.players.empty() && data.winners.empty() && !IgnoreCase::Equals(data.cause, "USER_NOT_ENTERED")) {
        // A result naming nobody cannot be shown or paid on (only a table nobody entered
        // ends without players): the match goes on until a readable one.
        throw std::runtime_error("result body does not read: it names no players");
    }
    const std::string& name = command->tableID;
    // The clean-up runs only while the channel still exists. If it is already gone, this block is
    // skipped and the manager still gets the result.
    if (Steps::ChannelExists(name)) {
        ConnectionManager::Instance().CloseConnectionBy(name);
        RemoveTimer(name, TimerNames::GameT);
        ThreadMonitors::Instance().RemoveTimerByKey(name);
        Container().ClearGameData();
    }
    table->gameStarted = false;
    // Dispatched after the clean-up, so the channel is already closed when the manager shows the
    // result.
    DispatchToManager(table, [data = std::move(data)](Table& live, ILudoGameManager& manager) {
        manager.SetResult(live, data);
    });
}

// The reconnect was refused. The session is taken down and the manager is told, with no body read.
void GameService::PostExecuteReFailed(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    const std::string& name = command->tableID;
    // Only the timers and the channel depend on this check; the clearing and the manager call
    // below happen either way.
    if (Steps::ChannelExists(name)) {
        ThreadMonitors::Instance().RemoveTimerByKey(name);
        ConnectionManager::Instance().CloseConnectionBy(name);
    }
    // Drops calls meant for the lost session, and comes before the dispatch so that OnReFailed
    // itself is kept.
    MainThreadGateway::ClearDispatchList();
    DispatchToManager(table, [](Table&, ILudoGameManager& manager) { manager.OnReFailed(); });
}

// Hands a chat message to the manager without changing the table or its timers.
void GameService::PostExecuteReceiveMessage(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto data = ReadBody<SendOrReceiveMessage>(command);
    DispatchToManager(table, [data = std::move(data)](Table& live, ILudoGameManager& manager) {
        manager.ReceiveChatMessage(live, data);
    });
}

// Empty on purpose: the message needs no reaction, but its step number still has an entry in
// PostSteps to run.
void GameService::PostExecuteTurnSkippedAck(const Cmd&) {}

// Only logs the raw body. It needs no table, so it also runs after the table has been removed.
void GameService::PostExecuteStatusBroadcast(const Cmd& command) {
    Debug::Log("GameService - PostExecuteStatusBroadcast: " + command->data);
}

}  // namespace Korvell::Games::Ludo
