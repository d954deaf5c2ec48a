#pragma once

#include "engine/core/Event.h"
#include "games/pool/physics/PoolBall.h"

namespace Korvell::Games::Pool::Gameplay {

// The cue ball. Takes the strike as an impulse at an offset point (spin) and guarantees
// the contact the aim line showed: while the table keeps every other ball and rail
// non-solid, each tick it casts over the next tick's travel and, once the predicted
// collider lies on it, moves exactly to the ghost-ball position and makes that collider
// solid, so the contact follows at the next step. OnPredictedCollisionOccured(true) is
// raised at that contact; (false) when the ball comes to rest before reaching it, so the
// table can make everything solid again.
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
};

}  // namespace Korvell::Games::Pool::Gameplay
