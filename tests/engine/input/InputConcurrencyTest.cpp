/*
 * Injects taps from several threads while this thread runs frames, then checks that none was lost
 * or delivered twice. Injection only queues events; the handlers run inside Tick.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"

namespace Korvell::Engine {
namespace {

// The counters are plain ints, which works only because the handlers run on the thread that calls
// Tick.
class TapCounter : public Component, public IWorldPointerHandler {
  public:
    int downs = 0;
    int ups = 0;
    void OnWorldPointerDown(const PointerEventData&) override { ++downs; }
    void OnWorldPointerUp(const PointerEventData&) override { ++ups; }
};

// Windows and bots inject from their own threads while the main thread runs frames.
TEST(InputConcurrency, EventsInjectedFromManyThreadsAreAllDeliveredOnTheMainThread) {
    // This test has no fixture, so it resets the engine itself, before and after.
    Engine::Instance().Reset();
    Platform::UseTestDoubles();
    auto* counter = GameObject::Create("c")->AddComponent<TapCounter>();
    constexpr int kThreads = 4;
    constexpr int kTaps = 200;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &finished] {
            for (int i = 0; i < kTaps; ++i) {
                Input::InjectTap(t + 1, {10.0f, 10.0f});
            }
            finished.fetch_add(1);
        });
    }
    // Frames run while the threads inject.
    while (finished.load() < kThreads) {
        Engine::Instance().Tick(0.01f);
        std::this_thread::yield();
    }
    for (auto& th : threads) {
        th.join();
    }
    // A thread may queue its last taps after the loop's final frame has taken its input. This
    // tick, run after the joins, delivers them, making 4 × 200 = 800 downs and ups.
    Engine::Instance().Tick(0.01f);
    EXPECT_EQ(counter->downs, kThreads * kTaps);
    EXPECT_EQ(counter->ups, kThreads * kTaps);
    Engine::Instance().Reset();
}

}  // namespace
}  // namespace Korvell::Engine
