/*
 * Runs a DiceStage from the engine's own callbacks, one phase each, so the stage's Frame and its
 * accumulator are not used here. The end-of-frame phase comes through an engine hook that lives
 * from Awake to OnDestroy.
 */
#include "games/ludo/dice/DiceStageDriver.h"

#include "engine/loop/Time.h"
#include "games/ludo/dice/DiceStage.h"
#include "games/ludo/dice/RecordableDice.h"

namespace Korvell::Games::Ludo {

DiceStageDriver::DiceStageDriver(std::uint32_t seed) : stage_(std::make_unique<DiceStage>(seed)) {}

DiceStageDriver::~DiceStageDriver() {
    if (endOfFrameHook_) {
        Engine::Engine::Instance().RemoveHook(endOfFrameHook_);
    }
}

void DiceStageDriver::Awake() {
    stage_->Dice().Recorder()._backupTransformFrames = DiceStage::RecordBackupThrow(kBackupThrowSeed);
    endOfFrameHook_ = Engine::Engine::Instance().AddHook(Engine::FramePhase::EndOfFrame, [this] {
        // The hook is registered with the engine, not the component, so the active state is
        // checked here.
        if (isActiveAndEnabled()) {
            stage_->EndOfFramePhase();
        }
    });
}

void DiceStageDriver::Update() {
    stage_->UpdatePhase(Engine::Time::deltaTime());
}
void DiceStageDriver::FixedUpdate() {
    stage_->FixedStep(Engine::Time::fixedDeltaTime());
}
void DiceStageDriver::LateUpdate() {
    stage_->LatePhase(Engine::Time::deltaTime());
}

void DiceStageDriver::OnDestroy() {
    if (endOfFrameHook_) {
        Engine::Engine::Instance().RemoveHook(endOfFrameHook_);
        // Zero means no hook, which keeps the destructor from removing it again.
        endOfFrameHook_ = 0;
    }
}

}  // namespace Korvell::Games::Ludo
