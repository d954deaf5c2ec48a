/*
 * Carries actions from any thread to the main thread through one mutex-guarded store. Dispatch
 * calls append to either a plain queue or a keyed list, and Update takes the whole keyed list but
 * only one plain action per frame. Each action taken runs in a routine that first waits for the
 * end of the frame. Actions are accepted only between the Awake and the OnDestroy of the single
 * registered instance; outside that span they are dropped with a warning.
 */
#include "common/dispatch/MainThreadDispatcher.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"

namespace Korvell::Common {
namespace {

using Debugger::Debug;

// The pending actions. Other threads only ever append under the mutex; the main thread
// takes a frame's worth out under it and runs them outside it, so an action may dispatch
// again without deadlock.
struct Queued {
    MainThreadDispatcher::Action action;
    bool kept = false;  // survives ClearDispatchList
};

struct Pending {
    std::mutex mutex;
    // Guarded by the mutex, unlike gInstance, so a dispatch either lands before OnDestroy empties
    // the lists or is refused.
    bool accepting = false;  // an instance exists
    std::deque<Queued> queue;
    // Keyed actions in arrival order, and where the last one of each identifier sits.
    std::vector<std::pair<std::string, MainThreadDispatcher::Action>> keyed;
    // Values are indexes into `keyed`. They stay right because `keyed` only grows until it and
    // this map are emptied together.
    std::unordered_map<std::string, std::size_t> keyedIds;
};

Pending& ThePending() {
    static Pending pending;
    return pending;
}

std::atomic<MainThreadDispatcher*> gInstance{nullptr};

// The action is taken by value so that it lives in the coroutine frame across the wait; a
// reference would dangle once Update returns.
Engine::Routine RunAtEndOfFrame(MainThreadDispatcher::Action action) {
    co_await Engine::WaitForEndOfFrame{};
    if (action) {
        action();
    }
}

}  // namespace

namespace {

// The warning is logged after the lock is released, so log output never holds up other dispatching
// threads.
void Enqueue(MainThreadDispatcher::Action action, bool kept) {
    Pending& p = ThePending();
    {
        std::lock_guard lock(p.mutex);
        if (p.accepting) {
            p.queue.push_back(Queued{std::move(action), kept});
            return;
        }
    }
    Debug::LogWarning("MainThreadDispatcher: no dispatcher in the scene, action dropped");
}

}  // namespace

void MainThreadDispatcher::DispatchOnMainThread(Action actionToRun) {
    Enqueue(std::move(actionToRun), false);
}

void MainThreadDispatcher::DispatchKeptOnMainThread(Action actionToRun) {
    Enqueue(std::move(actionToRun), true);
}

void MainThreadDispatcher::DispatchOnMainThread(const std::string& identifier, Action actionToRun) {
    DispatchOnMainThread(identifier, std::move(actionToRun), KeyPolicy::KeepPending);
}

// Without a pending entry under the identifier, all three policies simply append.
void MainThreadDispatcher::DispatchOnMainThread(const std::string& identifier, Action actionToRun,
                                                KeyPolicy policy) {
    Action dropped;  // destroyed outside the lock
    Pending& p = ThePending();
    {
        std::lock_guard lock(p.mutex);
        if (p.accepting) {
            auto found = p.keyedIds.find(identifier);
            if (found != p.keyedIds.end() && policy == KeyPolicy::KeepPending) {
                dropped = std::move(actionToRun);  // the pending action under this identifier wins
                return;
            }
            if (found != p.keyedIds.end() && policy == KeyPolicy::ReplacePending) {
                // Replacing keeps the old entry's place in the order. After two RunEach calls
                // under one identifier at indexes 0 and 1, the map holds 1, so only the second is
                // replaced and the first still runs.
                dropped = std::exchange(p.keyed[found->second].second, std::move(actionToRun));
                return;
            }
            // The size before the append is the new entry's index: with two entries pending, the
            // third is recorded as 2. Under RunEach this overwrites the index of the earlier
            // entry.
            p.keyedIds[identifier] = p.keyed.size();
            p.keyed.emplace_back(identifier, std::move(actionToRun));
            return;
        }
    }
    Debug::LogWarning("MainThreadDispatcher: no dispatcher in the scene, action dropped: " + identifier);
}

// Only the plain queue is filtered; keyed actions stay pending. Survivors keep their order, so A,
// B (kept), C becomes just B.
void MainThreadDispatcher::ClearDispatchList() {
    Debug::Log("MainThreadDispatcher.ClearDispatchList");
    std::deque<Queued> dropped;
    {
        Pending& p = ThePending();
        std::lock_guard lock(p.mutex);
        std::deque<Queued> kept;
        for (auto& entry : p.queue) {
            (entry.kept ? kept : dropped).push_back(std::move(entry));
        }
        p.queue.swap(kept);
    }
    // `dropped` is destroyed here, outside the lock: captured state may run destructors
    // that dispatch again.
}

// Null while no instance is registered.
MainThreadDispatcher* MainThreadDispatcher::instance() {
    return gInstance.load(std::memory_order_acquire);
}

// The returned component becomes the instance only if its Awake finds none registered.
MainThreadDispatcher* MainThreadDispatcher::CreateInScene() {
    Engine::GameObject* object = Engine::GameObject::Create("MainThreadDispatcher");
    return object->AddComponent<MainThreadDispatcher>();
}

std::size_t MainThreadDispatcher::PendingQueuedCount() {
    Pending& p = ThePending();
    std::lock_guard lock(p.mutex);
    return p.queue.size();
}

std::size_t MainThreadDispatcher::PendingKeyedCount() {
    Pending& p = ThePending();
    std::lock_guard lock(p.mutex);
    return p.keyed.size();
}

void MainThreadDispatcher::Awake() {
    MainThreadDispatcher* expected = nullptr;
    // On failure `expected` receives the registered instance. A second dispatcher therefore
    // destroys its own object, while a repeated Awake on the registered one changes nothing.
    if (!gInstance.compare_exchange_strong(expected, this, std::memory_order_acq_rel)) {
        if (expected != this) {
            Engine::GameObject::Destroy(&gameObject());
        }
        return;
    }
    // Lets Update and OnDestroy of a duplicate return early, so it can neither drain nor shut down
    // the shared store.
    isInstance_ = true;
    Pending& p = ThePending();
    std::lock_guard lock(p.mutex);
    p.accepting = true;
}

// With three plain and two keyed actions pending, this frame starts three routines, and the two
// remaining plain actions need two more frames.
void MainThreadDispatcher::Update() {
    if (!isInstance_) {
        return;
    }
    std::vector<std::pair<std::string, Action>> keyed;
    Action queued;
    bool haveQueued = false;
    {
        Pending& p = ThePending();
        std::lock_guard lock(p.mutex);
        keyed.swap(p.keyed);
        // Must be cleared along with `keyed`, or a later ReplacePending would index past the
        // emptied list. From here on an identifier counts as free, even though its action has not
        // run yet.
        p.keyedIds.clear();
        if (!p.queue.empty()) {
            queued = std::move(p.queue.front().action);
            p.queue.pop_front();
            haveQueued = true;
        }
    }
    for (auto& entry : keyed) {
        StartRoutine(RunAtEndOfFrame(std::move(entry.second)));
    }
    if (haveQueued) {
        StartRoutine(RunAtEndOfFrame(std::move(queued)));
    }
}

void MainThreadDispatcher::OnDestroy() {
    if (!isInstance_) {
        return;
    }
    isInstance_ = false;
    MainThreadDispatcher* self = this;
    gInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    // Declared outside the locked block so the discarded actions, kept ones included, are
    // destroyed after the mutex is released. A destructor that dispatches again then finds
    // `accepting` false instead of deadlocking.
    std::deque<Queued> queue;
    std::vector<std::pair<std::string, Action>> keyed;
    {
        Pending& p = ThePending();
        std::lock_guard lock(p.mutex);
        p.accepting = false;
        queue.swap(p.queue);
        keyed.swap(p.keyed);
        p.keyedIds.clear();
    }
}

}  // namespace Korvell::Common
