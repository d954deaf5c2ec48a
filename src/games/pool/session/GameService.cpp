/*
 * Takes the messages a pool client receives, updates the session's table and passes the news to
 * the game manager on the main thread. An Execute method either acts at once, as for aim, sync and
 * fraud, or puts a step number in the container's queue; ExecuteGameCommands looks such a number
 * up in PostSteps and runs the matching PostExecute method. That method typically finds the table
 * by name, stops if it is gone, reads the body, changes table and timers, publishes the new state
 * and dispatches last. Dispatched actions own their data, so they do not depend on the command.
 */
#include "games/pool/session/GameService.h"

#include <stdexcept>
#include <utility>

#include "common/debugger/Debug.h"
#include "common/json/NumberText.h"
#include "games/pool/protocol/AimChangeEventData.h"
#include "games/pool/protocol/CallPocketData.h"
#include "games/pool/protocol/EventRecords.h"
#include "games/pool/protocol/GameTypes.h"
#include "games/pool/protocol/RConAckData.h"
#include "games/pool/protocol/ResultBroadcastData.h"
#include "games/pool/protocol/STimeBroadcastData.h"
#include "games/pool/protocol/SeatCancelBroadcastData.h"
#include "games/pool/protocol/SeatsBroadcastData.h"
#include "games/pool/protocol/SendOrReceiveMessage.h"
#include "games/pool/protocol/StartBroadcastData.h"
#include "games/pool/protocol/StrikeEventData.h"
#include "games/pool/protocol/SyncEventData.h"
#include "games/pool/protocol/TurnChangeBroadcastData.h"
#include "games/pool/protocol/TurnFinishedBroadcastData.h"
#include "games/pool/session/ApplicationContainer.h"
#include "games/pool/session/Locators.h"
#include "games/pool/session/GameEncoder.h"
#include "games/pool/session/IPoolGameManager.h"
#include "games/pool/session/SessionTimers.h"
#include "games/pool/session/TimerNames.h"
#include "networking/websockets/ConnectionManager.h"
#include "session/protocol/ConATimerBroadcastData.h"
#include "session/protocol/DisconnectedBroadcastData.h"
#include "session/protocol/FraudBroadcastData.h"
#include "session/services/MainThreadGateway.h"
#include "session/steps/SessionSteps.h"
#include "session/steps/StepTable.h"
#include "session/tables/IgnoreCase.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Pool {

using Common::Debugger::Debug;
using Session::MainThreadGateway;
using Steps = Session::SessionSteps;
using KeyPolicy = MainThreadGateway::KeyPolicy;
using Manager = IPoolGameManager;

namespace {

ApplicationContainer& Container() {
    return ApplicationContainer::Instance();
}

// Runs `call` keyed on the main thread with the step's table and the game manager of
// that moment.
void DispatchKeyed(const std::string& key, KeyPolicy policy, std::shared_ptr<Table> table,
                   ApplicationContainer::ManagerCall call) {
    MainThreadGateway::DispatchKeyed(
        key,
        [table = std::move(table), call = std::move(call)] {
            // Looked up when the action runs, not when it is queued, because the manager can go
            // away in between; the call is then dropped. The captured shared pointer keeps the
            // table alive even if the container has let it go.
            if (auto manager = Container().GetGameManager()) {
                call(*table, *manager);
            }
        },
        policy);
}

// A step passed to Queue needs a row here under the same number, or there is no method for it to
// run. The table is built on first use and then shared by every service object.
const Session::StepTable<GameService>& PostSteps() {
    using S = GameService;
    static const Session::StepTable<GameService> steps{
        {S::ConnectAck, &S::PostExecuteConnectAck},
        {S::SeatsBroadcast, &S::PostExecuteSeatsBroadcast},
        {S::STimeBroadcast, &S::PostExecuteSTimeBroadcast},
        {S::GameStart, &S::PostExecuteStart},
        {S::TurnChangeBroadcast, &S::PostExecuteTurnChangeBroadcast},
        {S::SeatCancel, &S::PostExecuteSeatCancel},
        {S::Striked, &S::PostExecuteStriked},
        {S::Refresh, &S::PostExecuteRefresh},
        {S::ResultBroadcast, &S::PostExecuteResultBroadcast},
        {S::TurnFinished, &S::PostExecuteTurnFinished},
        {S::RConAck, &S::PostExecuteRConAck},
        {S::ReFailed, &S::PostExecuteReFailed},
        {S::TurnSkippedAck, &S::PostExecuteTurnSkippedAck},
        {S::ReceiveMessage, &S::PostExecuteReceiveMessage},
        {S::PocketCalled, &S::PostExecutePocketCalled},
    };
    return steps;
}

int32_t SecondMs() {
    return Session::SessionTiming::SecondMs();
}

}  // namespace

// shared_from_this hands the queue its own share of this service, so the service outlives the
// wait. The service must therefore already be owned by a shared_ptr, or the call throws.
void GameService::Queue(const Cmd& command, Step step) {
    Steps::LogExecute(Name(), "Execute", command);
    Container().Queue().PostExecute(command, step, shared_from_this());
}

// Second half of a queued step: identifier is one of the Step values that key PostSteps. A null
// command is ignored.
void GameService::ExecuteGameCommands(const std::shared_ptr<Session::SessionCommand>& command, int identifier) {
    if (command) {
        PostSteps().Run(*this, identifier, command);
    }
}

// ---------------------------------------------------------------- immediate steps

void GameService::ExecuteG(const Cmd& command) {
    Networking::Websockets::ConnectionManager::Instance().ResetHeartBeatBy(command->tableID);
}

void GameService::ExecuteNetworkSignal(const Cmd& command) {
    const int32_t strength = Steps::ParseStrength(command->data);
    MainThreadGateway::DispatchKeyed(
        "ExecuteNetworkSignal",
        [strength] {
            if (auto manager = Container().GetGameManager()) {
                manager->OnNetworkStrengthUpdated(strength);
            }
        },
        KeyPolicy::KeepPending);
}

// Aim skips the queue: waiting behind a busy window would show the opponent's cue late.
void GameService::ExecuteAimChanged(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto aim = Steps::ReadBody<AimChangeEventData>(command);
    // The latest aim wins: an older one still pending is not worth drawing.
    DispatchKeyed("ExecuteAimChanged", KeyPolicy::ReplacePending, table,
                  [aim = std::move(aim)](Table& live, Manager& manager) { manager.SetOpponentAimData(live, aim); });
}

void GameService::ExecuteSynced(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto sync = Steps::ReadBody<SyncEventData>(command);
    // Every snapshot is kept for its own step: two in one frame are both stored.
    DispatchKeyed("ExecuteSynced", KeyPolicy::RunEach, table,
                  [sync = std::move(sync)](Table& live, Manager& manager) { manager.SetSynced(live, sync); });
}

void GameService::ExecuteFraud(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    // A missing table or a message that belongs to another game leaves this session's channel and
    // timers untouched.
    if (!table || Steps::ForAnotherTable(command, table->gameDefinition.gameId)) {
        return;
    }
    auto fraud = Steps::ReadBody<Session::FraudBroadcastData>(command);
    // The channel and timers go before the dispatch, so the match has stopped by the time the
    // manager hears of the fraud. The table itself stays alive through the pointer given to
    // DispatchWith.
    Steps::CloseChannel(command->tableID);
    Steps::RemoveTimers(command->tableID);
    Container().DispatchWith(table, [fraud = std::move(fraud)](Table& live, Manager& manager) {
        manager.FraudOnGame(live, fraud.code, fraud.message);
    });
}

void GameService::ExecuteDisconnected(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto notice = Steps::ReadBody<Session::DisconnectedBroadcastData>(command);
    Container().DispatchWith(table, [name = std::move(notice.disconnectedPlayer)](Table& live, Manager& manager) {
        manager.Disconnected(live, name);
    });
}

// ---------------------------------------------------------------- queued steps

void GameService::ExecuteConnectAck(const Cmd& command) { Queue(command, ConnectAck); }
// These steps only take their place in the queue; the table is looked up when the step runs,
// because it may be gone by then.
void GameService::ExecuteSeatsBroadcast(const Cmd& command) { Queue(command, SeatsBroadcast); }
void GameService::ExecuteSTimeBroadcast(const Cmd& command) { Queue(command, STimeBroadcast); }
void GameService::ExecuteGamestartBroadcast(const Cmd& command) { Queue(command, GameStart); }
void GameService::ExecuteRefresh(const Cmd& command) { Queue(command, Refresh); }
void GameService::ExecuteTurnChangeBroadcast(const Cmd& command) { Queue(command, TurnChangeBroadcast); }
void GameService::ExecuteStriked(const Cmd& command) { Queue(command, Striked); }
void GameService::ExecuteTurnFinished(const Cmd& command) { Queue(command, TurnFinished); }
void GameService::ExecutePocketCalled(const Cmd& command) { Queue(command, PocketCalled); }
void GameService::ExecuteRConAck(const Cmd& command) { Queue(command, RConAck); }
void GameService::ExecuteReFailed(const Cmd& command) { Queue(command, ReFailed); }
void GameService::ExecuteTurnSkippedAck(const Cmd& command) { Queue(command, TurnSkippedAck); }
void GameService::ExecuteReceiveMessage(const Cmd& command) { Queue(command, ReceiveMessage); }

// Filtered before queueing, so a cancel for another game takes no place in the queue. The post
// step does not repeat this check; it only makes sure that the table still exists.
void GameService::ExecuteSeatCancel(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (table && !Steps::ForAnotherTable(command, table->gameDefinition.gameId)) {
        Queue(command, SeatCancel);
    }
}

// Same early filter as for a seat cancel; it matters more here, as the post step tears the session
// down.
void GameService::ExecuteResultBroadcast(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (table && !Steps::ForAnotherTable(command, table->gameDefinition.gameId)) {
        Queue(command, ResultBroadcast);
    }
}

// ---------------------------------------------------------------- post-execute steps

void GameService::PostExecuteConnectAck(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    const auto counter = Steps::ReadBody<Session::ConATimerBroadcastData>(command).counter;
    const auto ack = Steps::ReadBody<ConnectAckData>(command);
    const std::string& name = command->tableID;
    Steps::RemoveTimer(name, TimerNames::TO);
    // A counter of zero or less starts no countdown, but SetConnected is still called with the
    // value.
    if (counter > 0) {
        Steps::ReplaceTimer(name, TimerNames::ConAckT,
                            std::make_shared<ConATimer>(Steps::Truncate(counter), SecondMs(), name));
    }
    Steps::AcknowledgeChannel(name, true);
    // An ack without a game id keeps the id the table has. A new one must be in place before later
    // fraud, cancel and result messages, which are checked against it.
    if (!ack.gameId.empty()) {
        table->gameDefinition.gameId = ack.gameId;
    }
    Debug::Log("PostExecuteConnectAck : table.gameInfo.gameID = " + table->gameDefinition.gameId);
    Container().Publish(name);
    Container().DispatchWith(table, [counter](Table& live, Manager& manager) { manager.SetConnected(counter, live); });
}

void GameService::PostExecuteSeatsBroadcast(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        Debug::LogError("GameService - PostExecuteSeatsBroadcast - Null table found");
        return;
    }
    table->seats = Steps::ReadBody<SeatsBroadcastData>(command).seats;
    Container().Publish(command->tableID);
    Container().DispatchWith(table, [](Table& live, Manager& manager) { manager.ArrangeSeatsOnTable(live); });
}

void GameService::PostExecuteSTimeBroadcast(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    const auto stime = Steps::ReadBody<STimeBroadcastData>(command);
    const std::string& name = command->tableID;
    // The connect countdown gives way to the start countdown. No action is dispatched from here
    // and the table is unchanged; STimer gets a snapshot to work from instead of the live table.
    Steps::RemoveTimer(name, TimerNames::ConAckT);
    Steps::ReplaceTimer(name, TimerNames::ST,
                        std::make_shared<STimer>(Steps::Truncate(stime.startTime), SecondMs(), name,
                                                 Container().GetSnapshot(name)));
}

// Shared by a fresh start and a refresh. isRefresh affects the log text and the flag passed to
// StartGame; timers, seed and the outgoing start message are handled alike.
void GameService::PostExecuteGamestartBroadcast(const Cmd& command, bool isRefresh) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    Debug::Log(std::string(isRefresh ? "GameService - PostExecuteRefresh: " : "GameService - PostExecuteGamestartBroadcast: ") +
               command->tableID);
    const auto start = Steps::ReadBody<StartBroadcastData>(command);
    // All of the table's timers end here, including a countdown to the start; the next turn change
    // sets the turn timer anew.
    Steps::RemoveTimers(command->tableID);
    table->seed = start.seed;
    table->gameStarted = true;
    Container().Publish(command->tableID);
    // Kept: a turn change in the same burst must not discard the start (or its "startA#").
    Container().DispatchKeptWith(table, [isRefresh](Table& live, Manager& manager) {
        // With no encoder for this game type the message is left out, but the game still starts.
        // Sending first means the message does not wait for StartGame's work.
        if (auto encoder = EncoderLocator::GetGameEncoder(live.gameDefinition.gameType, live.isRealTable)) {
            Steps::Send(live.tableName, encoder->GetStartA(live));
        }
        manager.StartGame(live, isRefresh);
        manager.PlayHideImmediateAnimation();
    });
}

void GameService::PostExecuteTurnChangeBroadcast(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto turn = Steps::ReadBody<TurnChangeBroadcastData>(command);
    const std::string& name = command->tableID;
    Steps::RemoveTimer(name, TimerNames::ST);
    table->activePlayer = turn.activePlayer;
    table->turnId = turn.turnId;
    table->lowestNumberedBall = turn.lowestNumberedBall;
    // Must come after the turn fields and before GetSnapshot below, otherwise the turn timer would
    // hold the previous turn's id and player.
    Container().Publish(name);
    Debug::Log("GameService - PostExecuteTurnChangeBroadcast: turnTime = " +
               Common::Json::NumberText::FormatFloat(turn.remainingTime) + " ");
    // Gets the time left, the full turn length and a snapshot: with remainingTime 18 and
    // maxTurnTime 30 it starts at 18 of 30. Its tick is a fixed 1000, unlike the other timers
    // here, which take theirs from SecondMs.
    Steps::ReplaceTimer(name, TimerNames::TT,
                        std::make_shared<TurnTimer>(Steps::Truncate(turn.remainingTime), 1000,
                                                    Steps::Truncate(turn.maxTurnTime), name,
                                                    Container().GetSnapshot(name)));
    Container().DispatchWith(table, [turn = std::move(turn)](Table& live, Manager& manager) {
        manager.TurnChange(live, turn);
    });
}

void GameService::PostExecuteStriked(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto strike = Steps::ReadBody<StrikeEventData>(command);
    // The shot has been played, so the turn clock stops. The table is not changed, hence no
    // publish.
    Steps::RemoveTimer(command->tableID, TimerNames::TT);
    Container().DispatchWith(table, [strike = std::move(strike)](Table& live, Manager& manager) {
        manager.SetStriked(live, strike);
    });
}

void GameService::PostExecuteTurnFinished(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto finished = Steps::ReadBody<TurnFinishedBroadcastData>(command);
    // Copied, not moved: the manager gets the full record below. LocalScore reads the table, so
    // the scores have to be stored before it is asked.
    table->scores = finished.scores;
    if (const Score* local = table->LocalScore()) {
        table->gamePlayer.assignedBallType = static_cast<int32_t>(local->assignedBallType());
    } else {
        // No score for this player: the group stays as it was.
        Debug::LogWarning("GameService - PostExecuteTurnFinished: no score for " + table->gamePlayer.playerName);
    }
    // Placed after the ball group as well as the scores, so that both reach the published table
    // together.
    Container().Publish(command->tableID);
    Steps::RemoveTimer(command->tableID, TimerNames::TT);
    DispatchKeyed("PostExecuteTurnFinished", KeyPolicy::KeepPending, table,
                  [finished = std::move(finished)](Table& live, Manager& manager) {
                      manager.SetTurnFinished(live, finished);
                  });
}

void GameService::PostExecutePocketCalled(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto called = Steps::ReadBody<CallPocketData>(command);
    Container().DispatchWith(table, [called = std::move(called)](Table& live, Manager& manager) {
        manager.SetPocketCalled(live, called);
    });
}

void GameService::PostExecuteRConAck(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto rcon = Steps::ReadBody<RConAckData>(command);
    const std::string& name = command->tableID;
    Steps::RemoveTimer(name, TimerNames::TO);
    Steps::RemoveTimers(name);
    // Throws away what was dispatched before the reconnect and would now show an old state. It has
    // to stay ahead of the dispatches below, or it would remove those too.
    Steps::DropPendingActions();
    Steps::AcknowledgeChannel(name, true);
    // The reply replaces these three fields whole; the table's turn id and active player keep
    // their values here.
    table->gameStarted = rcon.gameStarted;
    table->scores = rcon.scores;
    table->seats = rcon.seats;
    Container().Publish(name);
    if (!rcon.gameStarted) {
        if (rcon.counter > 0) {
            Steps::ReplaceTimer(name, TimerNames::ConAckT,
                                std::make_shared<ConATimer>(Steps::Truncate(rcon.counter), SecondMs(), name));
            Debug::Log(Common::Json::NumberText::FormatFloat(rcon.counter) + " in rcon timer");
        }
        DispatchKeyed("PostExecuteRConAckNotStarted", KeyPolicy::KeepPending, table,
                      [counter = rcon.counter](Table& live, Manager& manager) { manager.SetConnected(counter, live); });
    }
    DispatchKeyed("PostExecuteRConAck", KeyPolicy::KeepPending, table,
                  [rcon = std::move(rcon)](Table& live, Manager& manager) { manager.SetRconData(live, rcon); });
}

void GameService::PostExecuteSeatCancel(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto cancel = Steps::ReadBody<SeatCancelBroadcastData>(command);
    const std::string& name = command->tableID;
    // A cancel from either side stops the turn timer; only one naming the local player ends the
    // session below.
    Steps::RemoveTimer(name, TimerNames::TT);
    // Compared before leftPlayer is moved away, and without regard to case: "Ann" matches "ann".
    // The manager gets the outcome too, as goBack.
    const bool goBack = Session::IgnoreCase::Equals(cancel.leftPlayer, table->gamePlayer.playerName);
    if (goBack) {
        Steps::RemoveTimers(name);
        Steps::CloseChannel(name);
    }
    Container().DispatchWith(table, [left = std::move(cancel.leftPlayer), goBack](Table& live, Manager& manager) {
        manager.SeatCancel(live, left, goBack);
    });
}

void GameService::PostExecuteResultBroadcast(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto result = Steps::ReadBody<ResultBroadcastData>(command);
    // An empty score list is accepted only with the USER_NOT_ENTERED cause. The throw comes before
    // anything is closed, so channel, timers and table are still intact for the next result.
    if (result.scores.empty() && !Session::IgnoreCase::Equals(result.cause, GameOverCause::USER_NOT_ENTERED)) {
        // A result naming nobody cannot be shown or paid on: the match goes on until a
        // readable one.
        throw std::runtime_error("result body does not read: it names no players");
    }
    // Skipped when the channel is already gone, so nothing is torn down twice; the manager still
    // gets the result.
    if (Steps::ChannelExists(command->tableID)) {
        Steps::CloseChannel(command->tableID);
        Steps::RemoveTimers(command->tableID);
        // The match is over: the whole session goes (the table is kept by the dispatch).
        Container().ClearGameData();
    }
    table->gameStarted = false;
    Container().DispatchWith(table, [result = std::move(result)](Table& live, Manager& manager) {
        manager.SetResult(live, result);
    });
}

void GameService::PostExecuteReFailed(const Cmd& command) {
    // The table serves only as proof that the session still exists; OnReFailed takes no table.
    if (!Container().GetTable(command->tableID)) {
        return;
    }
    if (Steps::ChannelExists(command->tableID)) {
        Steps::RemoveTimers(command->tableID);
        Steps::CloseChannel(command->tableID);
    }
    // Dropped before the dispatch below, which would otherwise be thrown away with the rest.
    Steps::DropPendingActions();
    MainThreadGateway::Dispatch([] {
        if (auto manager = Container().GetGameManager()) {
            manager->OnReFailed();
        }
    });
}

void GameService::PostExecuteTurnSkippedAck(const Cmd& command) {
    static_cast<void>(Container().GetTable(command->tableID));
}

// Chat goes through the queue like the game steps and is only forwarded; nothing is stored in the
// table.
void GameService::PostExecuteReceiveMessage(const Cmd& command) {
    auto table = Container().GetTable(command->tableID);
    if (!table) {
        return;
    }
    auto message = Steps::ReadBody<SendOrReceiveMessage>(command);
    DispatchKeyed("PostExecuteReceiveMessage", KeyPolicy::KeepPending, table,
                  [message = std::move(message)](Table& live, Manager& manager) {
                      manager.ReceiveChatMessage(live, message);
                  });
}

}  // namespace Korvell::Games::Pool
