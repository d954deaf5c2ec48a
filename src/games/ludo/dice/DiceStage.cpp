/*
 * Builds the dice tray with its die and manager and advances them in a fixed phase order. Frame
 * runs a whole frame and turns uneven frame times into equal physics steps, while a driver with
 * its own fixed step calls the phases directly.
 */
#include "games/ludo/dice/DiceStage.h"

#include <cmath>

#include "engine/physics3d/PhysicsWorld.h"
#include "games/ludo/dice/RecordableDice.h"

namespace Korvell::Games::Ludo {

namespace P3 = Engine::Physics3D;

DiceStage::DiceStage(std::uint32_t seed, RecordableDiceManager::TickClock clock)
    : world_(std::make_unique<P3::PhysicsWorld>()) {
    const float w = kTrayHalfWidth;
    P3::ColliderDesc floor;
    floor.shape = P3::ColliderShape::Box;
    floor.halfExtents = {w, 0.5f, w};
    floor.material = {0.6f, 0.2f, 0.0f};
    floor.name = "DiceFloor";
    // The floor's top face lies at y = 0. Each wall centre is moved out by its half thickness, 5 +
    // 0.25, so the inner faces stand at 5 and the walls reach from 0 to 6.
    world_->CreateCollider(floor, {0.0f, -0.5f, 0.0f});
    P3::ColliderDesc wall = floor;
    wall.name = "DiceWall";
    wall.halfExtents = {0.25f, 3.0f, w};
    world_->CreateCollider(wall, {-w - 0.25f, 3.0f, 0.0f});
    world_->CreateCollider(wall, {w + 0.25f, 3.0f, 0.0f});
    wall.halfExtents = {w, 3.0f, 0.25f};
    world_->CreateCollider(wall, {0.0f, 3.0f, -w - 0.25f});
    world_->CreateCollider(wall, {0.0f, 3.0f, w + 0.25f});

    dice_ = std::make_unique<RecordableDice>(*world_, 0, "Dice");
    manager_ = std::make_unique<RecordableDiceManager>(*dice_, seed, std::move(clock));
    manager_->Start(*world_);
}

DiceStage::~DiceStage() {
    // The manager refers to the die and the die was built on the world, so they go in that order.
    manager_.reset();
    dice_.reset();
}

void DiceStage::Frame(float frameSeconds) {
    // The negated comparison also catches NaN, which would otherwise stay in the accumulator for
    // good.
    if (!(frameSeconds >= 0.0f) || !std::isfinite(frameSeconds)) {
        frameSeconds = 0.0f;
    }
    UpdatePhase(frameSeconds);
    accumulator_ += frameSeconds;
    int steps = 0;
    // At 60 frames a second six frames give five steps; the small tolerance keeps rounding from
    // delaying a step that is due. A 0.5 s frame runs 8 steps, 0.16 s, and drops the rest.
    while (accumulator_ + 1e-6f >= kFixedStep && steps < 8) {
        FixedStep(kFixedStep);
        accumulator_ -= kFixedStep;
        ++steps;
    }
    if (steps == 8) {
        accumulator_ = 0.0f;  // a long stall is dropped, not caught up
    }
    LatePhase(frameSeconds);
    EndOfFramePhase();
}

void DiceStage::UpdatePhase(float frameSeconds) {
    manager_->Update(frameSeconds);
}

void DiceStage::FixedStep(float stepSeconds) {
    world_->Step(stepSeconds);
}

void DiceStage::LatePhase(float frameSeconds) {
    dice_->LateFrame(frameSeconds);
}

void DiceStage::EndOfFramePhase() {
    dice_->EndOfFrame();
    manager_->EndOfFrame();
}

std::size_t DiceStage::PhysicsSteps() const {
    return world_->StepCount();
}

std::vector<RecordTransformFrame> DiceStage::RecordBackupThrow(std::uint32_t seed, float frameSeconds) {
    DiceStage stage(seed);
    stage.Manager().RollForRecord(false);
    // The limit ends the loop even if the die never stops recording; the frames gathered so far
    // are then returned.
    for (int i = 0; i < 2000 && stage.Dice().IsRecording(); ++i) {
        stage.Frame(frameSeconds);
    }
    std::vector<RecordTransformFrame> frames;
    for (const auto& [index, frame] : stage.Dice().Recorder().Frames()) {
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace Korvell::Games::Ludo
