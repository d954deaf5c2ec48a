/*
 * Pairs the event queue with a latched wake flag. Post queues the event before raising the flag,
 * so a woken loop finds it there. A flag raised while nobody waits makes the next WaitUntil return
 * at once.
 */
#include "networking/threads/MainThreadWake.h"

#include <condition_variable>
#include <mutex>

namespace Korvell::Networking {
namespace {

struct Wake {
    std::mutex mutex;
    std::condition_variable changed;
    bool raised = false;  // guarded by mutex
};

Wake& Instance() {
    static Wake wake;
    return wake;
}

}  // namespace

void MainThreadWake::Post(Engine::MainThreadQueue::Event event) {
    Engine::MainThreadQueue::Post(std::move(event));
    Notify();
}

void MainThreadWake::Notify() {
    Wake& wake = Instance();
    {
        std::lock_guard lock(wake.mutex);
        wake.raised = true;
    }
    wake.changed.notify_all();
}

bool MainThreadWake::WaitUntil(Clock::time_point deadline) {
    Wake& wake = Instance();
    std::unique_lock lock(wake.mutex);
    const bool woken = wake.changed.wait_until(lock, deadline, [&] { return wake.raised; });
    // Several notifications before this point count as one wake.
    wake.raised = false;
    return woken;
}

}  // namespace Korvell::Networking
