/*
 * Collects callbacks posted from other code in one mutex-guarded deque until the main thread runs
 * them. Posting, draining, clearing and counting take the same lock, but the callbacks themselves
 * run after it is released.
 */
#include "engine/loop/MainThreadQueue.h"

#include <deque>
#include <exception>
#include <iostream>
#include <mutex>

namespace Korvell::Engine {
namespace {

std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::deque<MainThreadQueue::Event>& Queue() {
    static std::deque<MainThreadQueue::Event> queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(Event event) {
    if (!event) {
        return;
    }
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(event));
}

std::size_t MainThreadQueue::Drain() {
    std::deque<Event> batch;
    {
        std::lock_guard lock(QueueMutex());
        // Swapping empties the shared queue in one step, so events run unlocked. If they ran under
        // the lock, an event that calls Post would lock the non-recursive mutex a second time.
        batch.swap(Queue());
    }
    for (auto& event : batch) {
        try {
            event();
        } catch (const std::exception& e) {
            std::cerr << "[Error] main-thread event failed: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "[Error] main-thread event failed with an unknown exception\n";
        }
    }
    return batch.size();
}

void MainThreadQueue::Clear() {
    // Declared before the lock, so it is destroyed after the unlock: destructors of the dropped
    // callbacks' captures run without the mutex held.
    std::deque<Event> dropped;
    std::lock_guard lock(QueueMutex());
    dropped.swap(Queue());
}

std::size_t MainThreadQueue::Pending() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

}  // namespace Korvell::Engine
