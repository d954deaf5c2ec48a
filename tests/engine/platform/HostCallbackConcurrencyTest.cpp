/*
 * Four threads send through HostCallback while the test thread replaces the callback. How the
 * calls divide between the two counters depends on scheduling, so only their sum is checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/platform/HostCallback.h"

namespace Korvell::Engine {
namespace {

// Records reach the host from timer threads while the host layer swaps its callback.
TEST(HostCallbackConcurrency, SendingFromManyThreadsWhileTheHostIsReplacedNeverLosesAStartedCall) {
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    HostCallback::Set([&](std::string_view) { first.fetch_add(1); });
    std::atomic<int> delivered{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                if (HostCallback::Send(R"({"status":"GAME_RESULT"})")) {
                    delivered.fetch_add(1);
                }
            }
        });
    }
    // A moment with no callback set during the swap would make Send return false and leave
    // delivered below 4 × 500 = 2000.
    HostCallback::Set([&](std::string_view) { second.fetch_add(1); });
    for (auto& s : senders) {
        s.join();
    }
    EXPECT_EQ(delivered.load(), 2000);
    EXPECT_EQ(first.load() + second.load(), 2000);
    // The callback refers to local counters, so it must be gone before they are.
    HostCallback::Set(nullptr);
}

}  // namespace
}  // namespace Korvell::Engine
