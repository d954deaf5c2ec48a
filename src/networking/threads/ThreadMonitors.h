#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "networking/threads/BaseTimerThread.h"

namespace Korvell::Networking::Websockets {

// The process-wide registry of named timers, and the only way to stop one.
//
// Every operation holds one re-entrant lock for its whole duration, so a timer may
// call the registry from its own CountDown or EndTime, including removing itself.
// Removing a timer stops it (Abort: no further tick, no EndTime) but never waits for
// its thread, so neither a self-removal nor a removal made while the caller holds
// other locks can deadlock. Stopped threads are kept until they are joined:
// finished ones at the next AddTimer, all of them in ShutDownAll, which joins every
// timer thread except the caller's own once the lock is released. After ShutDownAll
// returns on a thread that is not a timer, no timer thread is left running.
class ThreadMonitors {
  public:
    static ThreadMonitors& Instance();

    // Registers the timer under `key` and starts it. A null timer is ignored; a key in
    // use is an error: nothing is registered or started, the registered timer keeps
    // running, and false is returned.
    bool AddTimer(const std::string& key, std::shared_ptr<BaseTimerThread> baseTimerThread);
    // The timer registered under `key`, or null.
    std::shared_ptr<BaseTimerThread> GetTimer(const std::string& key) const;
    // Stops and unregisters the timer under `key`, if any.
    void RemoveTimer(const std::string& key);
    // Stops and unregisters the timer under `key` only if it is `timer` (a timer removing
    // itself at its end must not remove a newer timer registered under the same name
    // meanwhile). Returns whether it was removed.
    bool RemoveTimerIfSame(const std::string& key, const BaseTimerThread* timer);
    // Stops and unregisters every timer whose name contains `key`, except those marked
    // isNotRemoved (heartbeats).
    void RemoveTimerByKey(const std::string& key);
    // Stops and unregisters every timer, heartbeats included, and joins their threads.
    void ShutDownAll();

    // Names currently registered, in order.
    std::vector<std::string> TimerNames() const;

  private:
    ThreadMonitors() = default;
    // Caller holds mutex_.
    void StopLocked(const std::string& key, const std::shared_ptr<BaseTimerThread>& timer);
    void PruneFinishedLocked();

    mutable std::recursive_mutex mutex_;
    std::map<std::string, std::shared_ptr<BaseTimerThread>> timersDict;
    std::vector<std::shared_ptr<BaseTimerThread>> stopped_;  // stopped, not yet joined
};

}  // namespace Korvell::Networking::Websockets
