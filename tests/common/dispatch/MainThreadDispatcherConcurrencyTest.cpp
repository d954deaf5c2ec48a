/*
 * Stresses the dispatcher with several producer threads while the test's own thread ticks the
 * engine. Actions run inside Tick, so the plain containers and counters they write need no lock;
 * the atomic counter is what the workers share with the loop. After the threads are joined, the
 * records are checked for order and for the limits per frame.
 */
#include "common/dispatch/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/Engine.h"

namespace {

using Korvell::Common::MainThreadDispatcher;
using Korvell::Engine::Engine;

// Timer-like threads dispatch while the main thread runs frames: every queued action runs
// exactly once, in each thread's order, one per frame; a keyed identifier runs at most
// once per frame.
TEST(DispatcherConcurrency, ManyThreadsDispatchWhileFramesRun) {
    Engine::Instance().Reset();
    MainThreadDispatcher::CreateInScene();

    constexpr int kThreads = 4;
    constexpr int kPerThread = 250;
    const std::string ids[] = {"aim", "strength", "striker"};

    // Written only on the main thread (inside actions).
    std::vector<std::vector<int>> seen(kThreads);
    std::map<std::string, std::vector<std::uint64_t>> keyedFrames;
    std::uint64_t frame = 0;
    int queuedThisFrame = 0;
    int maxQueuedPerFrame = 0;

    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The loop variable t is captured by value because it changes while the thread runs; the
        // inner action copies i for the same reason.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                MainThreadDispatcher::DispatchOnMainThread([&, t, i] {
                    seen[t].push_back(i);
                    maxQueuedPerFrame = std::max(maxQueuedPerFrame, ++queuedThisFrame);
                });
                const std::string& id = ids[i % 3];
                MainThreadDispatcher::DispatchOnMainThread(id, [&, id] { keyedFrames[id].push_back(frame); });
                if (i % 50 == 0) {
                    // Each thread clears five times, at i = 0, 50, 100, 150 and 200, and this may
                    // drop queued actions of other threads too.
                    MainThreadDispatcher::ClearDispatchList();
                }
                if (i % 8 == 0) {
                    std::this_thread::yield();  // let frames run in between
                }
            }
            finished.fetch_add(1);
        });
    }
    // The finished count is read first: once all threads are done nothing new can arrive, so empty
    // lists seen after that are final. Reading the lists first could miss a late dispatch.
    while (finished.load() < kThreads || MainThreadDispatcher::PendingQueuedCount() > 0 ||
           MainThreadDispatcher::PendingKeyedCount() > 0) {
        ++frame;
        queuedThisFrame = 0;
        Engine::Instance().Tick(0.001f);
    }
    for (std::thread& th : threads) {
        th.join();
    }

    EXPECT_LE(maxQueuedPerFrame, 1);
    for (int t = 0; t < kThreads; ++t) {
        // Compares neighbours instead of expecting all 250 numbers, since clears leave gaps. A
        // strict increase rules out both reordering and a repeat.
        for (std::size_t k = 1; k < seen[t].size(); ++k) {
            EXPECT_LT(seen[t][k - 1], seen[t][k]) << "thread " << t << " order kept, nothing run twice";
        }
    }
    for (const auto& [id, frames] : keyedFrames) {
        for (std::size_t k = 1; k < frames.size(); ++k) {
            EXPECT_LT(frames[k - 1], frames[k]) << id << " ran twice in one frame";
        }
    }
    Engine::Instance().Reset();
}

}  // namespace
