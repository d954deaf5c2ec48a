#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/loop/Engine.h"

namespace Korvell::Games::Ludo {

class DiceStage;

// Runs the dice stage inside the engine's frame: waits in Update, physics in the fixed
// steps, recording/replay in LateUpdate, launches and the show-after-two-frames in the
// end-of-frame phase. The stored fallback throw is recorded once when it wakes.
// Main thread only.
class DiceStageDriver : public Engine::Component {
  public:
    static constexpr std::uint32_t kBackupThrowSeed = 20240611u;

    explicit DiceStageDriver(std::uint32_t seed);
    ~DiceStageDriver() override;

    DiceStage& Stage() { return *stage_; }

  protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<DiceStage> stage_;
    Engine::Engine::HookId endOfFrameHook_ = 0;
};

}  // namespace Korvell::Games::Ludo
