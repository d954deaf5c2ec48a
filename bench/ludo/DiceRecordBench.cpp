// Recording one die throw until the die rests: wall time per throw, with the physics
// steps and recorded frames reported as counters.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "games/ludo/dice/DiceStage.h"
#include "games/ludo/dice/RecordableDice.h"

namespace {

using Korvell::Games::Ludo::DiceStage;

void RecordOneThrow(benchmark::State& state) {
    std::uint32_t seed = 1;
    double steps = 0;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DiceStage stage(seed++);
        state.ResumeTiming();
        stage.Manager().RollForRecord(false);
        while (stage.Dice().IsRecording()) {
            stage.Frame(1.0f / 60.0f);
        }
        steps += static_cast<double>(stage.PhysicsSteps());
        frames += stage.Dice().Recorder().FrameCount();
    }
    state.counters["physicsSteps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(RecordOneThrow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
