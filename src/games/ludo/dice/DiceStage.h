#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "games/ludo/dice/RecordTransformFrame.h"
#include "games/ludo/dice/RecordableDiceManager.h"

namespace Korvell::Engine::Physics3D {
class PhysicsWorld;
}

namespace Korvell::Games::Ludo {

class RecordableDice;

// The dice corner of the Ludo table: a physics world with a tray (floor and four walls),
// the die and its manager, advanced frame by frame in the engine's phase order: waits,
// fixed physics steps of 0.02 s, the die's recording/replay, end of frame. The table
// scene drives it from its frame hooks; tests and benchmarks call Frame directly.
// Main thread only.
class DiceStage {
  public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kTrayHalfWidth = 5.0f;

    explicit DiceStage(std::uint32_t seed, RecordableDiceManager::TickClock clock = {});
    ~DiceStage();

    // One whole frame: the four phases below in order, with fixed steps of kFixedStep
    // taken from an accumulator.
    void Frame(float frameSeconds);
    // The phases, for a driver that follows the engine's own frame.
    void UpdatePhase(float frameSeconds);
    void FixedStep(float stepSeconds);
    void LatePhase(float frameSeconds);
    void EndOfFramePhase();

    // Records one throw with the given seed on a scratch stage and returns its frames
    // (used as the stored fallback throw).
    static std::vector<RecordTransformFrame> RecordBackupThrow(std::uint32_t seed,
                                                               float frameSeconds = 1.0f / 60.0f);

    Engine::Physics3D::PhysicsWorld& World() { return *world_; }
    RecordableDice& Dice() { return *dice_; }
    RecordableDiceManager& Manager() { return *manager_; }
    std::size_t PhysicsSteps() const;

  private:
    std::unique_ptr<Engine::Physics3D::PhysicsWorld> world_;
    std::unique_ptr<RecordableDice> dice_;
    std::unique_ptr<RecordableDiceManager> manager_;
    float accumulator_ = 0.0f;
};

}  // namespace Korvell::Games::Ludo
