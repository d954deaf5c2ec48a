#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Korvell::Games::Pool {

// Plays the practice unattended for a development host, through what a person touches:
// the tutorial screen's Skip, the popups' buttons (Start, then Play), a tap on the target
// ball to aim and, once the power meter is offered, a pull of `power` and the release.
// After a missed shot it aims again. Each step waits `delaySeconds` of frame time. Does
// nothing before a practice starts. Main thread.
class PracticeBot : public Engine::Component {
  public:
    float delaySeconds = 0.4f;
    float power = 0.4f;  // of the meter's whole pull

  protected:
    void Update() override;

  private:
    enum class Step { Idle, Tutorial, Popup, Aim, Pull };
    // True once `step` has been seen for delaySeconds.
    bool Ready(Step step);

    Step seen_ = Step::Idle;
    float waited_ = 0.0f;
    bool pulled_ = false;
    Engine::Vector3 pressedAt_;
};

}  // namespace Korvell::Games::Pool
