// One frame of the engine loop with a scene of typical size: objects with one updating
// component each, and routines waiting for seconds (none due during the measurement, so
// the cost is that of checking them).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/routines/Routine.h"

namespace {

using namespace Korvell::Engine;

class Spinner : public Component {
  public:
    float angle = 0.0f;
    Routine Wait() {
        while (true) {
            co_await WaitForSeconds{1.0e6f};
        }
    }

  protected:
    void Update() override { angle += 1.0f; }
};

void Populate(int objects, int routines) {
    Engine::Instance().Reset();
    Platform::UseTestDoubles();
    Engine::Instance().SetClock(std::make_shared<ManualClock>());
    for (int i = 0; i < objects; ++i) {
        auto* s = GameObject::Create("o")->AddComponent<Spinner>();
        if (i < routines) {
            s->StartRoutine(s->Wait());
        }
    }
    Engine::Instance().Tick(0.0f);  // Start
}

void BM_Frame(benchmark::State& state) {
    Populate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        Engine::Instance().Tick(1.0f / 60.0f);
    }
    state.SetLabel(std::to_string(state.range(0)) + " objects, " + std::to_string(state.range(1)) +
                   " routines");
    Engine::Instance().Reset();
}
BENCHMARK(BM_Frame)->Args({1000, 1000})->Args({1000, 0})->Args({100, 100})->Unit(benchmark::kMicrosecond);

// Starting and finishing a routine that waits for the end of the frame (what the
// main-thread dispatcher does once per action).
class Dispatcher : public Component {
  public:
    int ran = 0;
    Routine RunAtEndOfFrame() {
        co_await WaitForEndOfFrame{};
        ++ran;
    }
};

void BM_EndOfFrameRoutine(benchmark::State& state) {
    Populate(0, 0);
    auto* d = GameObject::Create("dispatcher")->AddComponent<Dispatcher>();
    for (auto _ : state) {
        d->StartRoutine(d->RunAtEndOfFrame());
        Engine::Instance().Tick(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(d->ran);
    Engine::Instance().Reset();
}
BENCHMARK(BM_EndOfFrameRoutine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
