// A break strike on the built Carrom board, run through the engine's frames (game code,
// fixed steps and the physics) until the board reports everything at rest. Counters: the
// physics steps it took, the simulated seconds, and how many times faster than real time
// it ran (target ≥ 200).

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/physics2d/PhysicsScene2D.h"
#include "engine/platform/Platform.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/scene/CarromBoardSceneBuilder.h"
#include "games/carrom/striker/StrikerManager.h"

namespace {

using namespace Korvell;
using namespace Korvell::Games::Carrom;

void BreakStrikeToRest(benchmark::State& state) {
    double wall = 0;
    double steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Engine::Instance().Reset();
        Engine::Platform::UseTestDoubles();
        CarromBoardScene scene = CarromBoardSceneBuilder::Build();
        BoardTable table;
        table.gameType = "classic_regular";
        table.turnId = 1;
        table.localPlayerName = table.activePlayer = "Asha";
        table.seats = {{"Asha", 1}};
        bool reported = false;
        scene.board->submitTurn = [&](const SubmitTurnReport&) { reported = true; };
        scene.board->SetupCoins(table);
        scene.board->OnTurnChange(table);
        scene.strikerManager->SetTurn(table);
        for (int i = 0; i < 30; ++i) {
            Engine::Engine::Instance().Tick(0.02f);
        }
        const std::size_t before = scene.physics->World().StepCount();
        scene.strikerManager->SetStriked(CoinVector2(0.05f, -2.29f), CoinVector2(0.0f, 2.0f));
        scene.board->SetStriked(table);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 5000 && !reported; ++i) {
            Engine::Engine::Instance().Tick(0.02f);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        steps += static_cast<double>(scene.physics->World().StepCount() - before);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["steps"] = steps / n;
    state.counters["simulated_s"] = steps / n * 0.02;
    state.counters["wall_ms"] = wall / n * 1e3;
    state.counters["times_real_time"] = wall > 0 ? steps * 0.02 / wall : 0;
    Engine::Engine::Instance().Reset();
}
BENCHMARK(BreakStrikeToRest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
