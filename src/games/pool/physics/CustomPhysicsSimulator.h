#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Korvell::Engine::Physics3D {
class PhysicsScene3D;
}

namespace Korvell::Games::Pool {

// Steps the table's physics world by hand: once per fixed tick (0.02 s) it runs, in this
// order and nowhere else: (1) if canSimulate, one world step of simStep (0.01 s), steps
// + 1, and at every multiple of syncDelta the sync callback; (2) every active ball's tick
// (damping, bed clamp; the cue ball's predicted-contact check) in ball creation order;
// (3) the rack channel's push; (4) the onTick listeners (the table's end-of-shot check).
// Lives on the object of a manually stepped PhysicsScene3D, which calls it from the
// engine's FixedStep phase. One per scene (Instance); a second one destroys the first.
class CustomPhysicsSimulator : public Engine::Component {
  public:
    static constexpr float kTickSeconds = 0.02f;
    static constexpr int kSolverIterations = 20;
    static constexpr int kSolverVelocityIterations = 10;
    static constexpr float kSleepThreshold = 0.0001f;  // kinetic energy per unit mass
    static constexpr float kContactOffset = 0.0001f;

    static CustomPhysicsSimulator* Instance() { return instance_; }

    std::int32_t steps = 0;
    float simStep = 0.01f;
    bool canSimulate = true;
    std::int32_t syncDelta = 50;
    std::function<void(std::int32_t step)> SyncDeltaReached;
    Engine::Event<> onTick;

    std::int32_t Steps() const { return steps; }
    std::int32_t SyncDelta() const { return syncDelta; }

    void StartSimulation(std::function<void(std::int32_t)> OnSyncDeltaReached);
    void ResetStepsAndStopSimulation();
    void SetStepTo(std::int32_t step);
    void HandleAppFocus(bool inFocus);
    // Advances one tick's step at once (whatever canSimulate says).
    void TestFunction();
    // One fixed tick, as described above (the scene calls it; tests and benchmarks may).
    void Tick();

    Engine::Physics3D::PhysicsScene3D* Scene() const { return scene_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void StepWorld();

    static inline CustomPhysicsSimulator* instance_ = nullptr;
    Engine::Physics3D::PhysicsScene3D* scene_ = nullptr;
};

}  // namespace Korvell::Games::Pool
