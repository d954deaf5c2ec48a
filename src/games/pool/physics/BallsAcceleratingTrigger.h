#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics3d/PhysicsTypes.h"

namespace Korvell::Engine {
class Transform;
}

namespace Korvell::Games::Pool::Gameplay {

class PoolBall;

// The rack channel's entry (a trigger on its object). While the rack is not full (this
// trigger's local height above the stopping trigger's), a ball entering it is stopped;
// the cue ball, and the nine-ball on a nine-ball table, stay at the entry; any other ball
// gets the BallHolder material and is pushed down the channel every tick until the
// stopping trigger takes it.
class BallsAcceleratingTrigger : public Engine::Component {
  public:
    static constexpr float kPush = -75.0f;  // acceleration along world z, per tick

    static const std::vector<BallsAcceleratingTrigger*>& All();

    Engine::Transform* StoppingTrigger = nullptr;
    std::vector<PoolBall*> BallstoMove;
    Engine::Physics3D::PhysicsMaterial BallHolder;
    std::string gametype;

    void Init(const std::string& Gametype) { gametype = Gametype; }
    void StartBallAcceleration(PoolBall* ball);
    void StopBallAcceleration(PoolBall* ball);
    void Clear() { BallstoMove.clear(); }
    // The push; the simulator calls it once per tick.
    void FixedTick();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnBallEntered(PoolBall& ball);
};

}  // namespace Korvell::Games::Pool::Gameplay
