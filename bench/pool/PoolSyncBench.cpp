// A synced shot on the watching device: the shooter's break is simulated first and its
// snapshots recorded as the wire carries them ("sync#" frames: count and bytes per
// shot); then the watcher simulates the same strike a second later and receives each
// snapshot as the shooter, one sync interval (50 steps) ahead, sends it. Counters: the
// watcher's main-thread time per frame (median and 99th percentile, microseconds; the
// target is a p99 of at most 1 ms), the sync traffic of one device's shot, the syncing
// errors (none when snapshots come on time), and the largest distance between a ball's
// place on the watcher, just before the shooter's snapshot of that step lands, and in
// that snapshot (what 50 steps of independent simulation leave between the devices).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/json/JsonRecord.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/physics/CustomPhysicsSimulator.h"
#include "games/pool/physics/PoolBall.h"
#include "games/pool/physics/PoolEffects.h"
#include "games/pool/protocol/SyncEventData.h"
#include "games/pool/scene/PoolTableScene.h"
#include "games/pool/table/ICueControls.h"
#include "games/pool/table/PoolTable.h"

namespace {

namespace Pool = Korvell::Games::Pool;
namespace Engine = Korvell::Engine;
using Clock = std::chrono::steady_clock;

struct QuietEffects : Pool::Gameplay::IPoolEffects {
    void PlaySound(Pool::Gameplay::CLIP, float, bool) override {}
    void LightHaptic() override {}
    void SendClientLog(const std::string&, const std::string&) override {}
};

// The cue as the table drives it: a relayed strike hits the cue ball.
struct StrikingCue : Pool::Gameplay::ICueControls {
    Pool::Gameplay::CueBall* cueBall = nullptr;
    void ActivateInput(bool, bool) override {}
    void DeactivateInput() override {}
    void ShowCueStick() override {}
    void HideCueStick() override {}
    void SetBallInHand(bool, bool) override {}
    void Strike(const Pool::StrikeEventData& strike) override {
        cueBall->ApplyForce(strike.cueBallPos.ToVector3(), strike.strikeForce.ToVector3(), {});
    }
    void SetAimData(const Pool::AimChangeEventData&) override {}
};

// One device's table, the local player `local`, ann to break.
struct Device {
    QuietEffects effects;
    StrikingCue cue;
    Pool::PoolTableObjects objects;
    Pool::Gameplay::PoolTable* table = nullptr;
    std::vector<Pool::SyncEventData> sent;
    std::size_t bytes = 0;
    bool reported = false;

    explicit Device(const std::string& local) {
        Engine::Engine::Instance().Reset();
        Engine::Platform::UseTestDoubles();
        Engine::Engine::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        Pool::Gameplay::PoolEffects::Install(&effects);
        objects = Pool::PoolTableScene::Build();
        table = objects.root->AddComponent<Pool::Gameplay::PoolTable>();
        table->objects = objects;
        cue.cueBall = objects.cueBall;
        table->cueController = &cue;
        table->host.sendSync = [this](std::int32_t turnId, std::int32_t step, const std::vector<Pool::Ball>& balls) {
            Pool::SyncEventData data;
            data.turnId = turnId;
            data.step = step;
            data.balls = balls;
            data.gameId = "P1";
            data.playerName = "ann";
            data.activePlayer = "ann";
            bytes += std::string("sync#").size() + Korvell::Common::Json::WriteGeneral(data).size() + 1;
            sent.push_back(std::move(data));
        };
        table->host.sendSubmitTurn = [this](std::int32_t, const auto&) { reported = true; };
        Pool::Table record;
        record.gameDefinition.gameType = "classic_regular";
        record.gameDefinition.gameId = "P1";
        record.isRealTable = true;
        record.gamePlayer.playerName = local;
        record.activePlayer = "ann";
        record.turnId = 1;
        record.seed = 0.5f;
        table->Initialize(record);
        Tick(5);
        Pool::TurnChangeBroadcastData turn;
        turn.gameId = "P1";
        turn.turnId = 1;
        turn.activePlayer = "ann";
        turn.isBreakingTurn = true;
        turn.lowestNumberedBall = 1;
        table->SetTurn(record, turn);
    }
    ~Device() {
        Engine::Engine::Instance().Reset();
        Pool::Gameplay::PoolEffects::Install(nullptr);
    }
    static void Tick(int n) {
        for (int i = 0; i < n; ++i) Engine::Engine::Instance().Tick(Pool::CustomPhysicsSimulator::kTickSeconds);
    }
    Pool::StrikeEventData Break() {
        Pool::Gameplay::PoolBall* apex = table->Balls.front();
        const Engine::Vector3 from = objects.cueBall->Position();
        Engine::Vector3 dir = apex->Position() - from;
        dir.y = 0;
        dir = dir.normalized();
        table->PredictedCollisionUpdated(apex->BallCollider(),
                                         apex->Position() - dir * (2 * Pool::Gameplay::PoolBall::kRadius));
        Pool::StrikeEventData strike;
        strike.cueBallPos = Pool::JsonVector3(from);
        strike.strikeForce = Pool::JsonVector3(dir * 40.0f);
        return strike;
    }
};

void WatcherFrameDuringASyncedShot(benchmark::State& state) {
    std::vector<double> frameMicros;
    double frames = 0, bytes = 0, syncingErrors = 0, divergence = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Pool::SyncEventData> shooter;
        {
            Device ann("ann");
            ann.table->ExecuteStrike(ann.Break());
            for (int i = 0; i < 4000 && !ann.reported; ++i) Device::Tick(1);
            shooter = ann.sent;
            frames = static_cast<double>(ann.sent.size());
            bytes = static_cast<double>(ann.bytes);
        }
        Device bob("bob");
        int bubbles = 0;
        bob.table->host.showMessageBubble = [&](const std::string&) { ++bubbles; };
        // The watcher's own balls at each sync point, against the shooter's snapshot; the
        // comparison's own time is left out of the frame's.
        Clock::duration excluded{};
        auto measure = [&](std::function<void(std::int32_t)> inner) {
            return [&, inner](std::int32_t step) {
                const auto begin = Clock::now();
                const auto theirs = std::find_if(shooter.begin(), shooter.end(),
                                                 [&](const Pool::SyncEventData& s) { return s.step == step; });
                if (theirs != shooter.end() && bob.table->hasPredictedCollisionOccured()) {
                    const auto own = bob.table->Snapshot();
                    for (std::size_t i = 0; i < own.size() && i < theirs->balls.size(); ++i)
                        divergence = std::max(
                            divergence,
                            static_cast<double>((own[i].pos.ToVector3() - theirs->balls[i].pos.ToVector3()).magnitude()));
                }
                excluded += Clock::now() - begin;
                inner(step);
            };
        };
        bool measured = false;
        state.ResumeTiming();
        bob.table->ExecuteStrike(bob.Break());
        std::size_t delivered = 0;
        for (int i = 0; i < 4000 && !bob.reported; ++i) {
            const auto begin = Clock::now();
            excluded = {};
            // The shot starts a second after the strike: from then on each sync point is compared.
            if (!measured && bob.objects.simulator->SyncDeltaReached) {
                bob.objects.simulator->SyncDeltaReached = measure(bob.objects.simulator->SyncDeltaReached);
                measured = true;
            }
            excluded = {};
            // The shot starts a second after the strike: from then on each sync point is compared.
            if (!measured && bob.objects.simulator->SyncDeltaReached) {
                bob.objects.simulator->SyncDeltaReached = measure(bob.objects.simulator->SyncDeltaReached);
                measured = true;
            }
            // What arrived since the last frame: the shooter's snapshots up to one
            // interval ahead (its next one lands as the watcher reaches a sync point).
            for (; delivered < shooter.size() && shooter[delivered].step <= bob.objects.simulator->Steps() + 50;
                 ++delivered)
                bob.table->OnSynced(shooter[delivered]);
            Device::Tick(1);
            frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin - excluded).count());
        }
        syncingErrors = bubbles;
    }
    std::sort(frameMicros.begin(), frameMicros.end());
    if (!frameMicros.empty()) {
        state.counters["frame_median_us"] = frameMicros[frameMicros.size() / 2];
        state.counters["frame_p99_us"] = frameMicros[std::min(frameMicros.size() - 1, frameMicros.size() * 99 / 100)];
        state.counters["frame_max_us"] = frameMicros.back();
    }
    state.counters["sync_frames_per_shot"] = frames;
    state.counters["sync_bytes_per_shot"] = bytes;
    state.counters["syncing_errors"] = syncingErrors;
    state.counters["largest_divergence"] = divergence;
}
BENCHMARK(WatcherFrameDuringASyncedShot)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
