#pragma once

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/loop/MainThreadQueue.h"

namespace Korvell::Networking::Testing {

// Polls `condition` until it holds or `bound` has passed (a safety net against a hang,
// never an expectation about timing). Returns the final value of the condition.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return condition();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Like WaitUntil, but plays the frame loop: drains the main-thread event queue between
// polls, so socket and HTTP events are delivered on this (the test's main) thread.
template <class Condition>
bool DrainUntil(Condition condition, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    return WaitUntil(
        [&] {
            Engine::MainThreadQueue::Drain();
            return condition();
        },
        bound);
}

// Keeps draining for a while (to show that something does NOT arrive).
inline void DrainFor(std::chrono::milliseconds span) {
    const auto deadline = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < deadline) {
        Engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Engine::MainThreadQueue::Drain();
}

inline std::size_t CountEntries(const char* directory) {
    std::size_t count = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(directory, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        ++count;
    }
    return count;
}

inline std::size_t CountThreads() {
    // ThreadSanitizer starts a helper thread of its own with the first thread a process
    // creates; start and end one first so that the helper is part of every baseline.
    static const bool warmedUp = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)warmedUp;
    return CountEntries("/proc/self/task");
}
inline std::size_t CountOpenFds() {
    return CountEntries("/proc/self/fd");
}

}  // namespace Korvell::Networking::Testing
