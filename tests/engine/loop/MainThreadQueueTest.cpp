/*
 * Checks the queue that carries callbacks from any thread to the one that drains it: order,
 * exceptions, and posts made during a drain. The queue is static, so each test clears it first to
 * drop leftovers.
 */
#include "engine/loop/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

using Korvell::Engine::MainThreadQueue;

TEST(MainThreadQueue, RunsEventsInPostOrderAndSurvivesAThrowingOne) {
    MainThreadQueue::Clear();
    std::vector<int> seen;
    MainThreadQueue::Post([&] { seen.push_back(1); });
    MainThreadQueue::Post([] { throw std::runtime_error("boom"); });
    MainThreadQueue::Post([&] { seen.push_back(3); });
    // The throwing event counts as run, so the result is 3 although only two values were recorded.
    EXPECT_EQ(MainThreadQueue::Drain(), 3u);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

TEST(MainThreadQueue, EventsPostedWhileDrainingWaitForTheNextDrain) {
    MainThreadQueue::Clear();
    int later = 0;
    MainThreadQueue::Post([&] { MainThreadQueue::Post([&] { ++later; }); });
    // A drain takes only what was queued when it began, so an event that posts again cannot keep
    // it going forever.
    MainThreadQueue::Drain();
    EXPECT_EQ(later, 0);
    MainThreadQueue::Drain();
    EXPECT_EQ(later, 1);
}

TEST(MainThreadQueueConcurrency, PostsFromManyThreadsKeepEachThreadsOrder) {
    MainThreadQueue::Clear();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::vector<std::vector<int>> perThread(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &perThread] {
            for (int i = 0; i < kPerThread; ++i) {
                // The push runs later, in Drain on the test's thread, so the vectors need no lock;
                // `t` and `i` are captured by value because the loop has moved on by then.
                MainThreadQueue::Post([t, i, &perThread] { perThread[t].push_back(i); });
            }
        });
    }
    for (auto& th : threads) th.join();
    MainThreadQueue::Drain();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(perThread[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(perThread[t][i], i);
    }
}
