/*
 * Switches the table between solid and pass-through around a predicted contact, and decides when a
 * shot is over. A new target goes to the cue ball and the colliders become triggers; the cue
 * ball's event then comes back through the listener and makes them solid again, whether the
 * contact happened or was given up.
 */
#include "games/pool/physics/ContactGuarantee.h"

#include "common/debugger/Debug.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/physics/PoolRail.h"

namespace Korvell::Games::Pool::Gameplay {

using Common::Debugger::Debug;

void ContactGuarantee::Attach(CueBall* ball) {
    cueBall = ball;
    if (cueBall) {
        cueBall->OnPredictedCollisionOccured.AddListener([this](bool occured) { PredictedCollisionOccured(occured); });
    }
}

void ContactGuarantee::SetAllSolid(bool solid) {
    for (PoolRail* rail : poolRails) {
        rail->SetColliderAsTrigger(!solid);
    }
    // Pocketed balls stay solid even when triggers are asked for, because the ball's own setter
    // refuses them.
    for (PoolBall* ball : Balls) {
        ball->SetColliderAsTrigger(!solid);
    }
}

void ContactGuarantee::PredictedCollisionUpdated(Engine::Physics3D::Collider* collider, Engine::Vector3 hitCirclePosition) {
    predictedCollider = collider;
    hasPredictedCollisionOccured = false;
    if (cueBall) {
        cueBall->SetPredictedCollider(collider, hitCirclePosition);
    }
    // No target: nothing to pass through to, so everything stays solid.
    SetAllSolid(collider == nullptr);
}

void ContactGuarantee::PredictedCollisionOccured(bool collisionOccured) {
    SetAllSolid(true);
    hasPredictedCollisionOccured = collisionOccured;
}

bool ContactGuarantee::hasAllBallsStopped(std::int32_t shotSteps) const {
    // Tested before the balls, so the bound ends a shot even while the cue ball is moving.
    if (shotSteps >= kMaxShotSteps) {
        Debug::LogWarning("hasAllBallsStopped : step bound reached : " + std::to_string(shotSteps));
        return true;
    }
    const bool cueStopped = cueBall == nullptr || cueBall->IsStoppedMoving();
    Debug::Log(std::string("hasAllBallsStopped : ") + (cueStopped ? "True" : "False"));
    if (!cueStopped) {
        return false;
    }
    for (PoolBall* ball : Balls) {
        // Asking a pocketed ball would also report it stopped, but could play its rolling sound
        // first.
        if (ball->IsPocketed()) {
            continue;
        }
        if (!ball->IsStoppedMoving()) {
            Debug::Log("hasAllBallsStopped : ball.IsStoppedMoving() : False");
            return false;
        }
    }
    return true;
}

}  // namespace Korvell::Games::Pool::Gameplay
