// Dispatching 10 000 actions to the main-thread dispatcher and draining them with frames.

#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

#include "common/dispatch/MainThreadDispatcher.h"
#include "engine/loop/Engine.h"

namespace {

using Korvell::Common::MainThreadDispatcher;
using Korvell::Engine::Engine;

constexpr int kActions = 10000;

// Resets the engine first and then creates the dispatcher, so each benchmark starts from a fresh
// engine that holds it. The order matters, as the dispatcher has to belong to the engine state
// that the later ticks run.
void Setup() {
    Engine::Instance().Reset();
    MainThreadDispatcher::CreateInScene();
}

// 10 000 queued actions: one starts per frame, so draining takes 10 000 frames.
void BM_DispatchQueuedAndDrain(benchmark::State& state) {
    Setup();
    long ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < kActions; ++i) {
            MainThreadDispatcher::DispatchOnMainThread([&ran] { ++ran; });
        }
        // The number of frames is left to the dispatcher: ticks go on until nothing is waiting,
        // and then one more frame runs inside the timed part.
        while (MainThreadDispatcher::PendingQueuedCount() > 0) {
            Engine::Instance().Tick(0.001f);
        }
        Engine::Instance().Tick(0.001f);
    }
    // Items are actions, so the reported rate is actions per second and not iterations per second.
    state.SetItemsProcessed(state.iterations() * kActions);
    benchmark::DoNotOptimize(ran);
    Engine::Instance().Reset();
}
BENCHMARK(BM_DispatchQueuedAndDrain)->Unit(benchmark::kMillisecond);

// 10 000 keyed actions under distinct identifiers (plus 10 000 duplicates that are
// dropped): all start in one frame.
void BM_DispatchKeyedAndDrain(benchmark::State& state) {
    Setup();
    // The identifiers are built before the timed loop, which keeps string formatting out of the
    // measurement.
    std::vector<std::string> ids;
    for (int i = 0; i < kActions; ++i) {
        ids.push_back("striker-" + std::to_string(i));
    }
    long ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < kActions; ++i) {
            MainThreadDispatcher::DispatchOnMainThread(ids[i], [&ran] { ++ran; });
            // The duplicate adds 1000 where the first adds 1, so a duplicate that ran would stand
            // out in `ran`: an iteration adds 10000 when all of them are dropped.
            MainThreadDispatcher::DispatchOnMainThread(ids[i], [&ran] { ran += 1000; });
        }
        Engine::Instance().Tick(0.001f);
    }
    // Counts the 10000 distinct actions, although each iteration makes 20000 dispatch calls.
    state.SetItemsProcessed(state.iterations() * kActions);
    benchmark::DoNotOptimize(ran);
    Engine::Instance().Reset();
}
BENCHMARK(BM_DispatchKeyedAndDrain)->Unit(benchmark::kMillisecond);

// Four threads dispatch 10 000 queued actions in all while the main thread runs frames.
void BM_DispatchFromFourThreads(benchmark::State& state) {
    Setup();
    long ran = 0;
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&ran] {
                // 10000 / 4 gives 2500 actions for each thread. The count must stay divisible by
                // four for the item total below to be right.
                for (int i = 0; i < kActions / 4; ++i) {
                    MainThreadDispatcher::DispatchOnMainThread([&ran] { ++ran; });
                }
            });
        }
        // The joins come before the first tick, so the frames drain a queue that has stopped
        // growing and a pending count of zero is final. Starting and joining the threads is part
        // of the measured time.
        for (std::thread& th : threads) {
            th.join();
        }
        while (MainThreadDispatcher::PendingQueuedCount() > 0) {
            Engine::Instance().Tick(0.001f);
        }
        Engine::Instance().Tick(0.001f);
    }
    state.SetItemsProcessed(state.iterations() * kActions);
    benchmark::DoNotOptimize(ran);
    Engine::Instance().Reset();
}
BENCHMARK(BM_DispatchFromFourThreads)->Unit(benchmark::kMillisecond);

}  // namespace
