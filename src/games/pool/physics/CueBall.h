#pragma once

#include "engine/core/Event.h"
#include "games/pool/physics/PoolBall.h"

namespace Korvell::Games::Pool::Gameplay {

// The cue ball. Takes the strike as an impulse at an offset point (spin) and guarantees
// the contact the aim line showed: while the table keeps every other ball and rail
// non-solid, each tick it casts over the next tick's travel and, once the predicted
// collider lies on it, moves exactly to the ghost-ball position and makes that collider
// solid, so the contact follows at the next step. OnPredictedCollisionOccured(true) is
// raised at that contact; (false) as soon as the contact can no longer happen, so the
// table makes everything solid again. It can no longer happen, checked each tick after
// the cast while the ball is still on its way, when
//  - the ball moves away from the ghost-ball position: its velocity on the table plane
//    points away from it (the ball went past it, or never came toward it) and the cast
//    did not meet the predicted collider (it was moved after the aim, a snapshot put it
//    or the cue ball elsewhere, or the ball drifted off the line), or
//  - the ball has come to rest short of it.
// Both are read from the simulated state in the tick, so every device ends the guarantee
// at the same step.
class CueBall : public PoolBall {
  public:
    Engine::Physics3D::Collider* predictedCollider = nullptr;
    Engine::Vector3 predictedHitCirclePosition;
    bool isShot = false;
    Engine::Event<bool> OnPredictedCollisionOccured;

    void ApplyForce(Engine::Vector3 position, Engine::Vector3 force, Engine::Vector3 spin);
    void SetPredictedCollider(Engine::Physics3D::Collider* collider, Engine::Vector3 hitCirclePosition);
    void CheckForPredictedCollision();
    void ResetIfPocketed(const Ball& ballData);

    void FixedTick() override;

  protected:
    void OnContactBegin(const Engine::Physics3D::Collision& collision) override;

  private:
    bool IsMovingAwayFromHitPoint() const;
    // Gives up the predicted contact: the table makes every collider solid again.
    void EndPredictedCollision();
};

}  // namespace Korvell::Games::Pool::Gameplay
