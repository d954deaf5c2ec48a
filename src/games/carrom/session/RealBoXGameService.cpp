/*
 * Adds round handling on top of RealGameService's post-execute steps. Each step takes the table
 * from the command, copies round data from the message body into it and dispatches popup, score
 * and dialog calls to the game manager. The status countdown is a named timer per table: a status
 * message replaces it, while a game start or a reconnection removes it. Except for the status
 * message, the base step runs after the table is written, so it works with the new round data.
 */
#include "games/carrom/session/RealBoXGameService.h"

#include "common/debugger/Debug.h"
#include "games/carrom/protocol/RConAckData.h"
#include "games/carrom/protocol/ResultBroadcastData.h"
#include "games/carrom/protocol/STimeBroadcastData.h"
#include "games/carrom/protocol/StartBroadcastData.h"
#include "games/carrom/protocol/StatusBroadcastData.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/session/BoXStatusTimer.h"
#include "games/carrom/session/TimerNames.h"
#include "session/steps/SessionSteps.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Games::Carrom {

using Common::Debugger::Debug;
using Steps = Session::SessionSteps;

namespace {

ApplicationContainer& Container() {
    return ApplicationContainer::Instance();
}

// The round popups close and the round scores show again (a start, a reconnection).
void ShowRoundPlay(const std::shared_ptr<Table>& table) {
    Container().DispatchKeptWith(table, [](Table&, ICarromGameManager& manager) {
        manager.ShowBoxGameStartTimer(0, false);
        manager.SetRoundScore();
        manager.HideStatusDialog();
    });
}

}  // namespace

void RealBoXGameService::PostExecuteSTimeBroadcast(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    Debug::Log("thr RealBoXGameService: PostExecuteSTimeBroadcast : " + command->data);
    const auto data = Steps::ReadBody<STimeBroadcastData>(command);
    table->roundId = data.roundId;
    table->maxRounds = data.maxRounds;
    // Published before the base step, so a snapshot taken from here on already holds this
    // message's round and round count.
    Container().Publish(command->tableID);
    RealGameService::PostExecuteSTimeBroadcast(command);
    // The start time is captured by value because the call runs later on the main thread, when the
    // local body is gone.
    Container().DispatchWith(table, [startTime = data.startTime](Table&, ICarromGameManager& manager) {
        manager.ShowBoxGameStartTimer(startTime, true);
    });
}

void RealBoXGameService::PostExecuteGamestartBroadcast(const Cmd& command, bool isRefresh) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    Debug::Log("RealBoXGameService: PostExecuteGamestartBroadcast : " + command->data);
    // The break between rounds ends with this message, so its countdown goes before anything else;
    // left running, it could go on updating the closed dialog.
    Steps::RemoveTimer(command->tableID, TimerNames::BoxStatusT);
    const auto data = Steps::ReadBody<StartBroadcastData>(command);
    table->scores = data.scores;
    table->roundId = data.roundId;
    RealGameService::PostExecuteGamestartBroadcast(command, isRefresh);
    ShowRoundPlay(table);
}

void RealBoXGameService::PostExecuteStatusBroadcast(const Cmd& command) {
    // The base step comes first here and runs even if the table is gone. The round fields below
    // are written after it, which is why they need a Publish of their own.
    RealGameService::PostExecuteStatusBroadcast(command);
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    Debug::Log("RealBoXGameService: PostExecuteStatusBroadcast : " + command->data);
    auto data = Steps::ReadBody<StatusBroadcastData>(command);
    const std::string& name = command->tableID;
    Steps::RemoveTimer(name, TimerNames::BoxStatusT);
    table->maxRounds = data.maxRounds;
    table->roundId = data.roundId;
    table->scores = data.scores;
    Container().Publish(name);
    // The timer is built from the snapshot, so this must follow Publish; otherwise the countdown
    // would start with the previous round's scores and round number.
    Steps::ReplaceTimer(name, TimerNames::BoxStatusT,
                        std::make_shared<BoXStatusTimer>(Steps::Truncate(data.remainingTime), 1000,
                                                         Steps::Truncate(data.totalStatusTime), name,
                                                         Container().GetSnapshot(name)));
    // The body is moved into the call, so this stays the last use of data; the timer above still
    // reads its times.
    Container().DispatchWith(table, [data = std::move(data)](Table&, ICarromGameManager& manager) {
        manager.ShowStatusDialog(data);
        manager.SetRoundScore();
    });
}

void RealBoXGameService::PostExecuteResultBroadcast(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    Debug::Log("RealBoXGameService - PostExecuteResultBroadcast on server : " + command->tableID);
    table->scores = Steps::ReadBody<ResultBroadcastData>(command).scores;
    // Dispatched ahead of the base step, so the scores are refreshed and the dialog closed before
    // that step handles the result.
    Container().DispatchWith(table, [](Table&, ICarromGameManager& manager) {
        manager.SetRoundScore();
        manager.HideStatusDialog();
    });
    RealGameService::PostExecuteResultBroadcast(command);
}

void RealBoXGameService::PostExecuteRConAck(const Cmd& command) {
    auto table = TableOf(command);
    if (!table) {
        return;
    }
    Debug::Log("RealBoXGameService: PostExecuteRConAck : " + command->data);
    Steps::RemoveTimer(command->tableID, TimerNames::BoxStatusT);
    table->scores = Steps::ReadBody<RConAckData>(command).scores;
    RealGameService::PostExecuteRConAck(command);
    ShowRoundPlay(table);
}

}  // namespace Korvell::Games::Carrom
