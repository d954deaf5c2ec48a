/*
 * Runs the pool table scene inside the engine test fixture and swaps the effects sink for a
 * recorder, so tests can assert on what the table asked for. Build has to come first: it fills the
 * table and ball pointers that the other helpers dereference. Break then pushes the cue ball, and
 * Ticks or RunToRest advance whole frames until the balls settle.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/support/EngineFixture.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/physics/CustomPhysicsSimulator.h"
#include "games/pool/physics/PoolEffects.h"
#include "games/pool/scene/PoolTableScene.h"

namespace Korvell::Games::Pool::Testing {

// Sounds, haptics and client logs the table asked for.
struct RecordedEffects : Gameplay::IPoolEffects {
    struct Sound {
        Gameplay::CLIP clip;
        float volume;
    };
    std::vector<Sound> sounds;
    std::vector<std::string> clientLogs;
    int haptics = 0;
    void PlaySound(Gameplay::CLIP clip, float volume, bool) override { sounds.push_back({clip, volume}); }
    void LightHaptic() override { ++haptics; }
    void SendClientLog(const std::string& data, const std::string& trigger) override {
        clientLogs.push_back(data + " " + trigger);
    }
    int Count(Gameplay::CLIP clip) const {
        int n = 0;
        for (const auto& s : sounds) {
            n += s.clip == clip ? 1 : 0;
        }
        return n;
    }
};

// The table scene built in a fresh engine, driven by whole engine frames of one tick.
class PoolTableFixture : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Gameplay::PoolEffects::Install(&effects);
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so it is uninstalled before the fixture goes
        // away.
        Gameplay::PoolEffects::Install(nullptr);
        EngineFixture::TearDown();
    }
    void Build(const std::string& gameType = "classic_regular") {
        table = PoolTableScene::Build();
        balls = PoolTableScene::StartVariant(table, gameType);
        Tick(CustomPhysicsSimulator::kTickSeconds, 5);  // settle, record initPos
    }
    void Ticks(int n) { Tick(CustomPhysicsSimulator::kTickSeconds, n); }
    bool AllStopped() const {
        if (!table.cueBall->IsStoppedMoving()) {
            return false;
        }
        for (auto* b : balls) {
            // A pocketed ball counts as at rest whatever its motion state says.
            if (!b->IsPocketed() && !b->IsStoppedMoving()) {
                return false;
            }
        }
        return true;
    }
    // Ticks until every ball is at rest (at most maxTicks); returns the ticks taken.
    int RunToRest(int maxTicks = 4000) {
        // The check follows the tick, so a table already at rest returns 1, not 0.
        for (int i = 1; i <= maxTicks; ++i) {
            Ticks(1);
            if (AllStopped()) {
                return i;
            }
        }
        // -1 means the limit ran out with a ball still moving.
        return -1;
    }
    void Break(Engine::Vector3 force = {50.0f, 0.0f, 0.0f}, Engine::Vector3 spin = {}) {
        // Object balls and cue ball are all prepared before the force goes in.
        for (auto* b : balls) {
            b->SetForStrike();
        }
        table.cueBall->SetForStrike();
        table.cueBall->ApplyForce(table.cueBall->Position(), force, spin);
    }

    RecordedEffects effects;
    PoolTableObjects table;
    std::vector<Gameplay::PoolBall*> balls;
};

}  // namespace Korvell::Games::Pool::Testing
