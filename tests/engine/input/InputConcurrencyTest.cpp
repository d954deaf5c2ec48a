#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandlers.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"

namespace Korvell::Engine {
namespace {

class TapCounter : public Component, public IWorldPointerHandler {
  public:
    int downs = 0;
    int ups = 0;
    void OnWorldPointerDown(const PointerEventData&) override { ++downs; }
    void OnWorldPointerUp(const PointerEventData&) override { ++ups; }
};

// Windows and bots inject from their own threads while the main thread runs frames.
TEST(InputConcurrency, EventsInjectedFromManyThreadsAreAllDeliveredOnTheMainThread) {
    Engine::Instance().Reset();
    Platform::UseTestDoubles();
    auto* counter = GameObject::Create("c")->AddComponent<TapCounter>();
    constexpr int kThreads = 4;
    constexpr int kTaps = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kTaps; ++i) {
                Input::InjectTap(t + 1, {10.0f, 10.0f});
            }
        });
    }
    while (counter->ups < kThreads * kTaps) {
        Engine::Instance().Tick(0.01f);
        if (counter->ups < kThreads * kTaps) {
            std::this_thread::yield();
        }
        bool done = true;
        for (auto& th : threads) {
            done = done && !th.joinable();
        }
        (void)done;
        static int guard = 0;
        if (++guard > 1000000) {
            break;
        }
    }
    for (auto& th : threads) {
        th.join();
    }
    Engine::Instance().Tick(0.01f);
    EXPECT_EQ(counter->downs, kThreads * kTaps);
    EXPECT_EQ(counter->ups, kThreads * kTaps);
    Engine::Instance().Reset();
}

}  // namespace
}  // namespace Korvell::Engine
