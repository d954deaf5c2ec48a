#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Korvell::Games::Pool::Gameplay {

class BallsAcceleratingTrigger;
class PoolBall;

// The end of the rack channel (a trigger on its object): a ball entering it stops and
// leaves the push; unless it is the cue ball the trigger then moves one ball diameter
// up the channel (local +y), so the next ball stops against the last one. Each ball
// takes one slot: one knocked out of the trigger by the next ball and rolling back in
// is stopped again but does not move the trigger a second time.
class BallStoppingTrigger : public Engine::Component {
  public:
    static constexpr float kBallDiameter = 0.65f;
    static BallStoppingTrigger* Instance() { return instance_; }

    BallsAcceleratingTrigger* ballsAcceleratingTrigger = nullptr;
    Engine::Vector3 initPosition;

    void UpdateColliderPosition(int ballCount);
    void Setforbreaking();
    // The ball left the rack (taken back out of a pocket, racked, destroyed): it takes a
    // slot again if it comes back.
    void Forget(const PoolBall* ball);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnBallEntered(PoolBall& ball);

    static inline BallStoppingTrigger* instance_ = nullptr;
    std::vector<const PoolBall*> slotted_;  // balls that have taken their slot
};

}  // namespace Korvell::Games::Pool::Gameplay
