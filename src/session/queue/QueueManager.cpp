/*
 * Runs a table's commands one after another, spacing them by per-protocol busy windows.
 * PostExecute stamps a command with the table's queue id, then runs it at once or, while a window
 * is open, stores it with a due time. Update advances the frame clock and runs the stored commands
 * that have come due, and RunDelayed drops those whose table is gone or whose queue id is
 * outdated. Windows live in ThreadMonitors under a name derived from the table, while the delayed
 * list is shared by all tables.
 */
#include "session/queue/QueueManager.h"

#include <exception>
#include <string>
#include <utility>

#include "common/debugger/Debug.h"
#include "networking/threads/AppCommon.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/threads/WSTimerNames.h"
#include "session/queue/GameCommandExecuter.h"
#include "session/services/SessionLog.h"
#include "session/tables/IgnoreCase.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Session {

using Common::Debugger::Debug;
using Networking::Websockets::AppCommon;
using Networking::Websockets::ThreadMonitors;
using Networking::Websockets::WSTimerNames;

namespace {

constexpr std::string_view kCona = "cona";
constexpr std::string_view kRcona = "rcona";

// These two messages start a new queue epoch, which makes delayed commands stamped with the
// earlier id stale. The comparison ignores case.
bool IsEpochMessage(std::string_view name) {
    return IgnoreCase::Equals(name, kCona) || IgnoreCase::Equals(name, kRcona);
}

}  // namespace

QueueManager::QueueManager(DelayTable protocolTimers, IQueueTables& tables)
    : protocolTimersDict(std::move(protocolTimers)), tables_(tables) {}

std::string QueueManager::ExecutorName(const std::string& tableName) {
    return WSTimerNames::GetFormattedTimerName(tableName, "GameCommandExecutor");
}

void QueueManager::RegisterExecutor(const std::string& tableName, int32_t count) {
    const std::string name = ExecutorName(tableName);
    auto executor = std::make_shared<GameCommandExecuter>(count, SessionTiming::SecondMs(), name);
    executor->table = tableName;
    ThreadMonitors::Instance().AddTimer(name, std::move(executor));
}

// Ordinary messages get the table's current id, so they stay valid until the next epoch message.
// An epoch message stores and returns a fresh id, and an empty string comes back when the table
// does not exist.
std::string QueueManager::CreateQueueIdForProtocol(const std::string& protocolName,
                                                   const std::string& tableName) {
    auto current = tables_.GetQueueId(tableName);
    if (!current) {
        return {};
    }
    if (!IsEpochMessage(protocolName)) {
        return *current;
    }
    auto& monitors = ThreadMonitors::Instance();
    const std::string executorName = ExecutorName(tableName);
    // A window left from the previous epoch is cut to a count of 1, so the epoch message does not
    // wait for the old backlog. PostExecute looks the executor up again afterwards and so reads
    // this new window.
    if (auto executor = monitors.GetTimer(executorName); executor && executor->executeCount >= 0) {
        monitors.RemoveTimer(executorName);
        RegisterExecutor(tableName, 1);
    }
    std::string queueId = tableName + "-" + std::to_string(AppCommon::GetRandomNumber());
    tables_.SetQueueId(tableName, queueId);
    return queueId;
}

void QueueManager::PostExecute(const std::shared_ptr<SessionCommand>& gameCommand, int identifier,
                               const std::shared_ptr<IQueuedSteps>& gameService) {
    if (!gameCommand || !gameService) {
        return;
    }
    const std::string& name = gameCommand->protocolName;
    SessionLog::Log([&] { return std::string("QueueManager - start with protocol: " + name); });
    // A background command leaves before the lock, so it changes neither the queue id nor the
    // window.
    if (gameCommand->isInBackGround) {
        return;
    }
    SessionLog::Log([&] { return std::string("QueueManager - 1 with protocol: " + name); });

    std::lock_guard lock(mutex_);
    if (!tables_.GetQueueId(gameCommand->tableID)) {
        return;
    }
    // The stamp is taken now and compared again in RunDelayed, which is how a command notices that
    // an epoch began while it waited.
    gameCommand->queueId = CreateQueueIdForProtocol(name, gameCommand->tableID);
    SessionLog::Log([&] { return std::string("QueueManager - queueId: " + gameCommand->queueId); });

    if (IgnoreCase::Equals(name, kRcona)) {
        // Clears the whole list, whatever table the entries belong to. It comes before the window
        // check, so this message can still be delayed itself without being wiped.
        delayedCommands.clear();
    }

    int32_t ownWindow = 0;
    // The lookup uses the lower-cased name, so the table's keys must be lower case. A protocol
    // without an entry keeps a window of 0.
    if (auto found = protocolTimersDict.find(IgnoreCase::Lower(name)); found != protocolTimersDict.end()) {
        ownWindow = found->second;
        SessionLog::Log(
            [&] { return std::string("QueueManager - 2 with sleepTime: " + std::to_string(ownWindow)); });
    }

    auto& monitors = ThreadMonitors::Instance();
    const std::string executorName = ExecutorName(gameCommand->tableID);
    if (auto executor = monitors.GetTimer(executorName)) {
        const int32_t busy = executor->executeCount;
        SessionLog::Log(
            [&] { return std::string("QueueManager - 5 with executionTime: " + std::to_string(busy)); });
        monitors.RemoveTimer(executorName);
        // The new window covers the time still left plus this command's own. With 3 left and an
        // own window of 2, the command is due in 3 seconds and the window restarts at 5, so a
        // command posted right after it waits behind both.
        RegisterExecutor(gameCommand->tableID, ownWindow + busy);
        if (busy > 0) {
            SessionLog::Log(
                [&] { return std::string("QueueManager - 6 with executionTime: " + std::to_string(busy)); });
            SessionLog::Log([&] {
                return std::string("QueueManager - 6A with table.queueId: " +
                                   tables_.GetQueueId(gameCommand->tableID).value_or(""));
            });
            SessionLog::Log([&] {
                return std::string("QueueManager - 6B with gameCommand.queueId: " + gameCommand->queueId);
            });
            SessionLog::Log(
                [&] { return std::string("QueueManager - 7 with timeToSleep: " + std::to_string(busy)); });
            SessionLog::Log([&] {
                return std::string("QueueManager - 7 Execution for: " + name +
                                   " after delay: " + std::to_string(busy));
            });
            // The due time is on the frame clock, which moves only in Update.
            delayedCommands.push_back(Delayed{frameTime_ + busy, gameCommand, identifier, gameService});
            return;
        }
    } else {
        SessionLog::Log([&] { return std::string("QueueManager - 3"); });
        // With no window open, the command runs immediately, and its own window only holds back
        // those that follow.
        if (ownWindow > 0) {
            SessionLog::Log(
                [&] { return std::string("QueueManager - 4 with sleepTime: " + std::to_string(ownWindow)); });
            RegisterExecutor(gameCommand->tableID, ownWindow);
        }
    }

    SessionLog::Log([&] { return std::string("Direct Execution for: " + name); });
    ExecuteGameCommands(gameCommand, identifier, *gameService);
}

void QueueManager::ExecuteGameCommands(const std::shared_ptr<SessionCommand>& gameCommand, int identifier,
                                       IQueuedSteps& gameService) {
    SessionLog::Log([&] { return std::string("identifier: " + std::to_string(identifier)); });
    gameService.ExecuteGameCommands(gameCommand, identifier);
}

void QueueManager::RunDelayed(const Delayed& delayed) {
    const auto queueId = tables_.GetQueueId(delayed.command->tableID);
    if (!queueId) {
        return;
    }
    // Epoch messages run even if a later one has replaced their id; other commands from an older
    // epoch are dropped silently.
    if (*queueId != delayed.command->queueId && !IsEpochMessage(delayed.command->protocolName)) {
        return;
    }
    ExecuteGameCommands(delayed.command, delayed.identifier, *delayed.service);
}

void QueueManager::Update(double deltaSeconds) {
    if (deltaSeconds > 0) {
        frameTime_ += deltaSeconds;
    }
    // One at a time: a step may itself empty the list ("rcona") or queue more.
    for (;;) {
        Delayed next;
        {
            std::lock_guard lock(mutex_);
            // Only the front is tested, so entries run in the order they were queued, even if a
            // later one is already due. The small tolerance absorbs rounding from summing frame
            // times.
            if (delayedCommands.empty() || delayedCommands.front().due > frameTime_ + 1e-9) {
                return;
            }
            // The entry is moved out and the lock released before the step runs, so the step can
            // change the list.
            next = std::move(delayedCommands.front());
            delayedCommands.pop_front();
        }
        // A failing step is logged and the loop goes on to the next due entry. On the direct path
        // in PostExecute the exception reaches the caller instead.
        try {
            RunDelayed(next);
        } catch (const std::exception& e) {
            Debug::LogError("QueueManager - delayed " + next.command->protocolName + " failed: " + e.what());
        } catch (...) {
            Debug::LogError("QueueManager - delayed " + next.command->protocolName + " failed");
        }
    }
}

void QueueManager::StopDelayedCommands() {
    std::lock_guard lock(mutex_);
    delayedCommands.clear();
}

std::size_t QueueManager::DelayedCount() const {
    std::lock_guard lock(mutex_);
    return delayedCommands.size();
}

}  // namespace Korvell::Session
