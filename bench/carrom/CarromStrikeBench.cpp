// A strike on the client as a device plays it: the board, striker, board view and game
// manager of the Carrom scene, driven by the session's calls.
//
// StrikedToSubmitTurn: from the frame that applies "striked" (the game manager's
// SetStriked, as the session dispatches it) to the frame whose board report is encoded
// as "submitTurn#", each frame one display frame of 1/60 s. Counters: the main thread's
// time per frame (median, 99th percentile and maximum, microseconds; target p99 ≤ 1000)
// and the frames and simulated seconds the strike took.
//
// AimingTraffic: a player placing the striker (the slider swept along the baseline) and
// then aiming (pulled back and swung from side to side), each for three seconds of
// frames through the injected touch input, the real clock keeping pace. Counters: the
// "moveStriker#" frames and bytes per second of each, as the encoder writes them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/dispatch/MainThreadDispatcher.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/game/GameManager.h"
#include "games/carrom/protocol/StrikerEventData.h"
#include "games/carrom/scene/CarromBoardLayout.h"
#include "games/carrom/scene/CarromBoardSceneBuilder.h"
#include "games/carrom/session/GameEncoder.h"
#include "games/carrom/striker/CarromStriker.h"
#include "games/carrom/striker/StrikerManager.h"
#include "games/carrom/striker/StrikerMover.h"
#include "games/carrom/view/CarromBoardView.h"

namespace {

using namespace Korvell;
using namespace Korvell::Games::Carrom;
using Clock = std::chrono::steady_clock;
using L = CarromBoardLayout;

constexpr float kFrame = 1.0f / 60.0f;

// The Carrom scene's table part, at asha's turn on a fresh classic board.
struct Device {
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    CarromBoardScene board;
    GameManager* manager = nullptr;
    GameEncoder encoder;
    Table table;
    std::vector<std::string> sent;

    Device() {
        Engine::Engine::Instance().Reset();
        Engine::Platform::UseTestDoubles();
        Engine::Engine::Instance().SetClock(clock);
        Engine::Platform::screen().SetSize(1080, 2340);
        Common::MainThreadDispatcher::CreateInScene();
        board = CarromBoardSceneBuilder::Build();
        board.root->AddComponent<CarromBoardView>()->board = board.board;
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->boardManager = board.board;
        manager->strikerManager = board.strikerManager;
        table.isRealTable = true;
        table.gameDefinition.gameId = "C1";
        table.gameDefinition.gameType = "classic_regular";
        table.gamePlayer.playerName = "asha";
        table.gamePlayer.assignedCoinType = CoinType::White;
        table.seats = {{"asha", "", 1}, {"ravi", "", 2}};
        table.gameStarted = true;
        table.activePlayer = "asha";
        table.turnId = 1;
        board.board->submitTurn = [this](const SubmitTurnReport& r) { sent.push_back(encoder.GetSubmitTurnData(table, r)); };
        board.striker->host.sendMoveStriker = [this](const CoinVector2& p, const CoinVector2& f) {
            sent.push_back(encoder.GetStrikerMoveData(table, p, f));
        };
        board.board->SetupCoins(GameManager::BoardTableOf(table));
        manager->StartGame(table, false);
        manager->TurnChange(table, 15);
        Frames(30);
    }
    ~Device() { Engine::Engine::Instance().Reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(kFrame);
            Engine::Engine::Instance().Tick(kFrame);
        }
    }
    void Touch(int phase, Engine::Vector2 world) {
        const Engine::Vector2 screen = Engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
        if (phase == 0) Engine::Input::InjectPointerDown(0, screen);
        else if (phase == 1) Engine::Input::InjectPointerMove(0, screen);
        else Engine::Input::InjectPointerUp(0, screen);
    }
};

double Percentile(std::vector<double>& v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(static_cast<double>(v.size()) * p))];
}

void StrikedToSubmitTurn(benchmark::State& state) {
    std::vector<double> frameMicros;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto device = std::make_unique<Device>();
        // The break at full strength: the most pieces moving for the longest.
        StrikerEventData striked;
        striked.turnId = 1;
        striked.activePlayer = "asha";
        striked.strikerPos = CoinVector2(0.05f, -L::kBaselineY);
        striked.strikerForce = CoinVector2(0.0f, device->board.striker->maxStrikePower);
        device->sent.clear();
        const auto reported = [&] {
            return std::any_of(device->sent.begin(), device->sent.end(),
                               [](const std::string& f) { return f.rfind("submitTurn#", 0) == 0; });
        };
        state.ResumeTiming();
        device->manager->SetStriked(device->table, striked);
        int n = 0;
        for (; n < 3000 && !reported(); ++n) {
            const auto begin = Clock::now();
            device->clock->Advance(kFrame);
            Engine::Engine::Instance().Tick(kFrame);
            frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        }
        frames = n;
        state.PauseTiming();
        const bool ok = reported();
        device.reset();
        if (!ok) {
            state.SkipWithError("no submitTurn#");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frame_median_us"] = Percentile(frameMicros, 0.5);
    state.counters["frame_p99_us"] = Percentile(frameMicros, 0.99);
    state.counters["frame_max_us"] = frameMicros.empty() ? 0.0 : frameMicros.back();
    state.counters["frames_per_strike"] = frames;
    state.counters["strike_seconds"] = frames * kFrame;
}
BENCHMARK(StrikedToSubmitTurn)->Iterations(5)->Unit(benchmark::kMillisecond);

void AimingTraffic(benchmark::State& state) {
    constexpr int kSeconds = 3;
    constexpr int kFrames = static_cast<int>(kSeconds / kFrame);
    double slideFrames = 0, slideBytes = 0, aimFrames = 0, aimBytes = 0;
    const auto count = [](const std::vector<std::string>& frames, double& n, double& bytes) {
        n = bytes = 0;
        for (const auto& f : frames) {
            if (f.rfind("moveStriker#", 0) == 0) {
                n += 1;
                bytes += static_cast<double>(f.size() + 1);  // and the line feed
            }
        }
    };
    for (auto _ : state) {
        Device device;
        // Placing: the slider swept from one end of the baseline to the other and back.
        const Engine::Vector2 slider = device.board.mover->transform().position().xy();
        device.sent.clear();
        device.Touch(0, slider);
        device.Frames(1);
        for (int i = 0; i < kFrames; ++i) {
            const float phase = static_cast<float>(i) / kFrames * 2.0f * 3.14159265f;
            device.Touch(1, {L::kBaselineHalfLength * std::sin(phase), slider.y});
            device.Frames(1);
        }
        device.Touch(2, {0.0f, slider.y});
        device.Frames(30);  // the striker settles
        count(device.sent, slideFrames, slideBytes);
        // Aiming: pulled back and swung from side to side, never released.
        const Engine::Vector2 striker = device.board.striker->transform().position().xy();
        device.sent.clear();
        device.Touch(0, striker);
        device.Frames(1);
        for (int i = 0; i < kFrames; ++i) {
            const float angle = 0.8f * std::sin(static_cast<float>(i) / kFrames * 2.0f * 3.14159265f);
            const float pull = 0.5f + 1.2f * static_cast<float>(i) / kFrames;
            device.Touch(1, striker - Engine::Vector2{std::sin(angle), std::cos(angle)} * pull);
            device.Frames(1);
        }
        count(device.sent, aimFrames, aimBytes);
    }
    state.counters["place_frames_per_s"] = slideFrames / kSeconds;
    state.counters["place_bytes_per_s"] = slideBytes / kSeconds;
    state.counters["aim_frames_per_s"] = aimFrames / kSeconds;
    state.counters["aim_bytes_per_s"] = aimBytes / kSeconds;
    state.counters["aim_bytes_per_frame"] = aimFrames > 0 ? aimBytes / aimFrames : 0;
}
BENCHMARK(AimingTraffic)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
