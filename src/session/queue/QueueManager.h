#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "session/queue/IQueueTables.h"
#include "session/queue/IQueuedSteps.h"
#include "session/queue/SessionCommand.h"

namespace Korvell::Session {

// Orders server messages between a service's execute step and its post-execute step.
// Three rules:
//  1. a message listed in the delay table opens a busy window of that many seconds
//     (kept by a GameCommandExecuter timer); messages arriving while a window is open
//     wait for it, in order, and extend it;
//  2. "cona" and "rcona" start a new queue epoch; delayed messages of an old epoch are
//     dropped when their wait ends, and "rcona" discards every waiting message at once;
//  3. a message that arrived while the app was in the background is dropped.
// Outside a window a message runs in the same call in which it arrived.
//
// Threads: PostExecute, Update and the steps run on the main thread; the executor's
// count is decremented by its own thread and read here atomically. Delayed messages
// wait in frame time: Update(dt) advances it, called once per frame.
class QueueManager {
  public:
    using DelayTable = std::map<std::string, int32_t>;  // lower-case name -> window seconds

    QueueManager(DelayTable protocolTimers, IQueueTables& tables);
    virtual ~QueueManager() = default;

    // Runs or delays step `identifier` of `service` for `gameCommand`. A failure of a
    // step run at once propagates to the caller (the handler).
    void PostExecute(const std::shared_ptr<SessionCommand>& gameCommand, int identifier,
                     const std::shared_ptr<IQueuedSteps>& gameService);
    // The epoch for a message: a fresh one for "cona" and "rcona" (stored in the table),
    // otherwise the table's current one.
    std::string CreateQueueIdForProtocol(const std::string& protocolName, const std::string& tableName);
    // Runs the numbered step now.
    void ExecuteGameCommands(const std::shared_ptr<SessionCommand>& gameCommand, int identifier,
                             IQueuedSteps& gameService);

    // Advances frame time by `deltaSeconds` and runs every delayed message whose wait
    // has ended, in arrival order. A failing step is logged and ends that message only.
    void Update(double deltaSeconds);
    // Discards every delayed message (shutdown, tests).
    void StopDelayedCommands();
    std::size_t DelayedCount() const;

    // The registry name of a table's executor.
    static std::string ExecutorName(const std::string& tableName);

  private:
    struct Delayed {
        double due = 0;  // frame time at which it runs
        std::shared_ptr<SessionCommand> command;
        int identifier = 0;
        std::shared_ptr<IQueuedSteps> service;
    };

    void RegisterExecutor(const std::string& tableName, int32_t count);
    void RunDelayed(const Delayed& delayed);

    const DelayTable protocolTimersDict;
    IQueueTables& tables_;
    mutable std::recursive_mutex mutex_;
    std::deque<Delayed> delayedCommands;
    double frameTime_ = 0;
};

}  // namespace Korvell::Session
