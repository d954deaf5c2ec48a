/*
 * Drives the table's physics from the engine's fixed tick instead of letting the scene step
 * itself. On waking it takes over the scene's manual tick, and from then on each tick optionally
 * steps the world, then runs the balls, the rack push and the listeners. Starting, stopping and
 * setting the step count act on the shared canSimulate and steps, which the stepping code reads
 * and advances.
 */
#include "games/pool/physics/CustomPhysicsSimulator.h"

#include <string>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/physics3d/PhysicsScene3D.h"
#include "games/pool/physics/BallsAcceleratingTrigger.h"
#include "games/pool/physics/PoolBall.h"

namespace Korvell::Games::Pool {

using Common::Debugger::Debug;
namespace P3 = Engine::Physics3D;

namespace {
std::string Flag(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void CustomPhysicsSimulator::Awake() {
    if (instance_ != nullptr && instance_ != this) {
        Engine::GameObject::Destroy(instance_);
    }
    instance_ = this;
    scene_ = GetComponent<P3::PhysicsScene3D>();
    // The scene on this object is preferred; the current one is the fallback.
    if (scene_ == nullptr) {
        scene_ = P3::PhysicsScene3D::Current();
    }
    if (scene_ == nullptr) {
        Debug::LogError("CustomPhysicsSimulator: no physics scene");
        return;
    }
    // The world settings, set once: see the physics section of the architecture notes
    // for how each maps onto Bullet.
    scene_->autoSimulate = false;
    auto& world = scene_->World();
    world.SetSolverIterations(kSolverIterations, kSolverVelocityIterations);
    world.SetContactOffset(kContactOffset);
    // The engine ticks every 0.02 s while a world step covers 0.01 s, so play runs at half of
    // simulated speed.
    Engine::Time::SetFixedDeltaTime(kTickSeconds);
    scene_->manualTick = [this] { Tick(); };
}

void CustomPhysicsSimulator::OnDestroy() {
    if (scene_ != nullptr) {
        scene_->manualTick = nullptr;
    }
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

// The step count is kept, so a resumed simulation goes on counting; ResetStepsAndStopSimulation is
// what returns it to zero.
void CustomPhysicsSimulator::StartSimulation(std::function<void(std::int32_t)> OnSyncDeltaReached) {
    Debug::LogWarning("StartSimulation : canSimulate : " + Flag(canSimulate) + " | steps :" + std::to_string(steps));
    SyncDeltaReached = std::move(OnSyncDeltaReached);
    canSimulate = true;
}

void CustomPhysicsSimulator::ResetStepsAndStopSimulation() {
    Debug::LogWarning("ResetStepsAndStopSimulation : canSimulate : " + Flag(canSimulate) +
                      " | steps :" + std::to_string(steps));
    canSimulate = false;
    steps = 0;
    SyncDeltaReached = nullptr;
}

void CustomPhysicsSimulator::SetStepTo(std::int32_t step) {
    Debug::LogWarning("SetStepTo : canSimulate : " + Flag(canSimulate) + " | steps :" + std::to_string(steps));
    steps = step;
}

void CustomPhysicsSimulator::HandleAppFocus(bool inFocus) {
    Debug::LogWarning("HandleAppFocus : inFocus : " + Flag(inFocus) + " | canSimulate : " + Flag(canSimulate) +
                      " | steps :" + std::to_string(steps));
    // Regaining focus does not resume stepping; that takes a new StartSimulation.
    if (!inFocus) {
        canSimulate = false;
    }
}

// The step is counted and may raise the sync callback, but the ball ticks and onTick do not run.
void CustomPhysicsSimulator::TestFunction() {
    StepWorld();
}

void CustomPhysicsSimulator::StepWorld() {
    if (scene_ == nullptr) {
        return;
    }
    scene_->World().Step(simStep);
    ++steps;
    // The first test prevents a modulo by zero. With the default 50 the callback comes at steps
    // 50, 100 and so on, after the world has advanced.
    if (syncDelta > 0 && steps % syncDelta == 0) {
        Debug::Log("#sync OnSyncDeltaReached will be called for step : " + std::to_string(steps) + " ");
        if (SyncDeltaReached) {
            auto callback = SyncDeltaReached;  // the callback may replace itself
            callback(steps);
        }
    }
}

void CustomPhysicsSimulator::Tick() {
    if (canSimulate) {
        StepWorld();
    }
    // Runs even while stepping is stopped, after the world step, so balls are damped and clamped
    // on their newest state.
    for (Gameplay::PoolBall* ball : Gameplay::PoolBall::All()) {
        if (ball->isActiveAndEnabled()) {
            ball->FixedTick();
        }
    }
    for (Gameplay::BallsAcceleratingTrigger* rack : Gameplay::BallsAcceleratingTrigger::All()) {
        if (rack->isActiveAndEnabled()) {
            rack->FixedTick();
        }
    }
    onTick.Invoke();
}

}  // namespace Korvell::Games::Pool
