#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Korvell::Games::Pool::Gameplay {

class BallsAcceleratingTrigger;

// The end of the rack channel (a trigger on its object): a ball entering it stops and
// leaves the push; unless it is the cue ball the trigger then moves one ball diameter
// up the channel (local +y), so the next ball stops against the last one.
class BallStoppingTrigger : public Engine::Component {
  public:
    static constexpr float kBallDiameter = 0.65f;
    static BallStoppingTrigger* Instance() { return instance_; }

    BallsAcceleratingTrigger* ballsAcceleratingTrigger = nullptr;
    Engine::Vector3 initPosition;

    void UpdateColliderPosition(int ballCount);
    void Setforbreaking();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline BallStoppingTrigger* instance_ = nullptr;
};

}  // namespace Korvell::Games::Pool::Gameplay
