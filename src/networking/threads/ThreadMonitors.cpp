/*
 * Keeps running timers by name and stops them in two steps. Removal takes a timer out of
 * timersDict, aborts it and parks it in stopped_ without waiting, so its current callback may
 * still be running afterwards. Parked threads are joined later, by the next AddTimer once they
 * have finished or by ShutDownAll. mutex_ guards both containers.
 */
#include "networking/threads/ThreadMonitors.h"

#include <algorithm>
#include <exception>

#include "common/debugger/Debug.h"

namespace Korvell::Networking::Websockets {

using Common::Debugger::Debug;

ThreadMonitors& ThreadMonitors::Instance() {
    // Never destroyed: timer threads may still reach it while the process exits.
    static ThreadMonitors* instance = new ThreadMonitors();
    return *instance;
}

// Registers and starts a timer; a null timer or a key already in use gives false. A timer that
// ended by itself without being removed still occupies its key, since pruning looks only at
// stopped_.
bool ThreadMonitors::AddTimer(const std::string& key, std::shared_ptr<BaseTimerThread> baseTimerThread) {
    if (!baseTimerThread) {
        return false;
    }
    std::lock_guard lock(mutex_);
    PruneFinishedLocked();
    if (timersDict.count(key) != 0) {
        Debug::LogError("AddTimer: a timer is already registered under " + key);
        return false;
    }
    timersDict.emplace(key, baseTimerThread);
    if (!baseTimerThread->Start()) {
        Debug::LogError("AddTimer: the timer could not be started: " + key);
    }
    return true;
}

std::shared_ptr<BaseTimerThread> ThreadMonitors::GetTimer(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = timersDict.find(key);
    return found == timersDict.end() ? nullptr : found->second;
}

// Call with mutex_ held. Clearing isRun ends the countdown and Abort cuts the sleep short; the
// reference in stopped_ keeps the timer available for a later join.
void ThreadMonitors::StopLocked(const std::string& key, const std::shared_ptr<BaseTimerThread>& timer) {
    Debug::Log("Removing the Thread: " + key);
    timer->isRun = false;
    timer->Abort();
    stopped_.push_back(timer);
}

void ThreadMonitors::RemoveTimer(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto found = timersDict.find(key);
    if (found == timersDict.end()) {
        return;
    }
    auto timer = found->second;
    timersDict.erase(found);
    try {
        StopLocked(key, timer);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("RemoveTimer: ") + e.what());
    }
}

bool ThreadMonitors::RemoveTimerIfSame(const std::string& key, const BaseTimerThread* timer) {
    std::lock_guard lock(mutex_);
    auto found = timersDict.find(key);
    // The pointer is only compared, never followed. A different timer that now holds the key stays
    // registered.
    if (found == timersDict.end() || found->second.get() != timer) {
        return false;
    }
    RemoveTimer(key);
    return true;
}

// Matches key anywhere in the name, so "HB" hits both "HB-12" and "old-HB", and an empty key hits
// every name. Timers with isNotRemoved set are passed over.
void ThreadMonitors::RemoveTimerByKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    for (auto it = timersDict.begin(); it != timersDict.end();) {
        if (it->first.find(key) == std::string::npos || it->second->isNotRemoved) {
            ++it;
            continue;
        }
        // Name and timer are copied because erasing destroys the entry; erase returns the next
        // position, so the loop can go on.
        auto name = it->first;
        auto timer = it->second;
        it = timersDict.erase(it);
        try {
            StopLocked(name, timer);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("RemoveTimerByKey: ") + e.what());
        }
    }
}

// Stops every registered timer, including those marked isNotRemoved, and also joins the ones
// removed earlier that are still parked in stopped_.
void ThreadMonitors::ShutDownAll() {
    std::vector<std::shared_ptr<BaseTimerThread>> toJoin;
    {
        std::lock_guard lock(mutex_);
        auto all = std::move(timersDict);
        // A moved-from map has no guaranteed content, so it is emptied explicitly.
        timersDict.clear();
        for (auto& [name, timer] : all) {
            try {
                StopLocked(name, timer);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("RemoveTimer: ") + e.what());
            }
        }
        // Our own thread (when called from a timer) stays for a later join.
        std::vector<std::shared_ptr<BaseTimerThread>> keep;
        for (auto& timer : stopped_) {
            (timer->IsCurrentThread() ? keep : toJoin).push_back(timer);
        }
        stopped_ = std::move(keep);
    }
    // Joined without the lock: a stopping timer may still be inside the registry.
    for (auto& timer : toJoin) {
        timer->Join();
    }
}

std::vector<std::string> ThreadMonitors::TimerNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(timersDict.size());
    for (const auto& entry : timersDict) {
        names.push_back(entry.first);
    }
    return names;
}

// Call with mutex_ held. The partition moves live timers to the front in their old order: running,
// finished, running becomes running, running, finished, and only the tail is joined and dropped.
void ThreadMonitors::PruneFinishedLocked() {
    auto finished = std::stable_partition(stopped_.begin(), stopped_.end(),
                                          [](const auto& timer) { return timer->IsAlive(); });
    for (auto it = finished; it != stopped_.end(); ++it) {
        (*it)->Join();  // RunThread has returned: immediate
    }
    stopped_.erase(finished, stopped_.end());
}

}  // namespace Korvell::Networking::Websockets
