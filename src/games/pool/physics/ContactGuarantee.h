#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace Korvell::Engine::Physics3D {
class Collider;
}

namespace Korvell::Games::Pool::Gameplay {

class CueBall;
class PoolBall;
class PoolRail;

// The table's half of the contact guarantee: PredictedCollisionUpdated makes every ball
// in play and every rail non-solid and hands the target to the cue ball;
// PredictedCollisionOccured makes them solid again. The cue ball raises it with true at
// the predicted contact, and with false as soon as that contact can no longer happen
// (it moves away from the ghost-ball position without having met the target, or comes
// to rest short of it; see CueBall), so a missed contact never leaves the rails
// non-solid. A target of nullptr (the aim found nothing) clears the previous one.
// hasAllBallsStopped is the end-of-shot test, bounded: after kMaxShotSteps simulator
// steps a shot counts as at rest whatever still moves.
class ContactGuarantee {
  public:
    // World steps of 0.01 s, one per 0.02 s fixed tick while simulating: 30 simulated
    // seconds, 60 seconds of play on the device.
    static constexpr std::int32_t kMaxShotSteps = 3000;

    CueBall* cueBall = nullptr;
    std::vector<PoolBall*> Balls;  // the balls in play
    std::vector<PoolRail*> poolRails;
    Engine::Physics3D::Collider* predictedCollider = nullptr;
    bool hasPredictedCollisionOccured = false;

    // Subscribes PredictedCollisionOccured to the cue ball's event.
    void Attach(CueBall* ball);
    void PredictedCollisionUpdated(Engine::Physics3D::Collider* collider, Engine::Vector3 hitCirclePosition);
    void PredictedCollisionOccured(bool collisionOccured);
    bool hasAllBallsStopped(std::int32_t shotSteps) const;

  private:
    void SetAllSolid(bool solid);
};

}  // namespace Korvell::Games::Pool::Gameplay
