#include "games/pool/physics/CueBall.h"

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/MathConversions.h"
#include "engine/physics3d/PhysicsScene3D.h"
#include "engine/physics3d/RigidBody.h"
#include "games/pool/physics/CustomPhysicsSimulator.h"

namespace Korvell::Games::Pool::Gameplay {

using Common::Debugger::Debug;
using Engine::Vector3;
namespace P3 = Engine::Physics3D;

void CueBall::ApplyForce(Vector3 position, Vector3 force, Vector3 spin) {
    if (!rigidbody_) {
        return;
    }
    SetDynamic();
    Place(position, transform().eulerAngles());
    // Whatever the world did while the table idled (cached contacts and their impulses,
    // the broadphase's history, sleep timers) must not shape the shot.
    if (auto* scene = Scene()) {
        scene->SyncTransforms();
        scene->World().ResetCaches();
    }
    rigidbody_->AddForceAtPosition(P3::ToPhysics(force), P3::ToPhysics(position + spin), P3::ForceMode::Impulse);
    isShot = true;
}

void CueBall::SetPredictedCollider(P3::Collider* collider, Vector3 hitCirclePosition) {
    predictedCollider = collider;
    predictedHitCirclePosition = {hitCirclePosition.x, Position().y, hitCirclePosition.z};
}

void CueBall::FixedTick() {
    PoolBall::FixedTick();
    if (predictedCollider == nullptr || !isShot) {
        return;
    }
    CheckForPredictedCollision();
    if (!isShot || predictedCollider == nullptr) {
        return;  // the contact is on its way
    }
    if (IsMovingAwayFromHitPoint()) {
        // Past the ghost-ball position without the cast having met the predicted collider
        // (it is not where the aim found it, or the ball left the aim line): that contact
        // can no longer happen, and every other collider would stay non-solid for the rest
        // of the shot, rails included.
        Debug::Log("CheckForPredictedCollision missed predictedCollider : " + predictedCollider->Name());
        EndPredictedCollision();
    } else if (IsStoppedMoving()) {
        // Came to rest short of the contact: nothing will ever touch the predicted
        // collider now.
        EndPredictedCollision();
    }
}

bool CueBall::IsMovingAwayFromHitPoint() const {
    const Vector3 toHit = predictedHitCirclePosition - Position();
    const Vector3 v = Velocity();
    return toHit.x * v.x + toHit.z * v.z < 0.0f;
}

void CueBall::EndPredictedCollision() {
    predictedCollider = nullptr;
    isShot = false;
    OnPredictedCollisionOccured.Invoke(false);
}

void CueBall::CheckForPredictedCollision() {
    auto* scene = Scene();
    if (predictedCollider == nullptr || !isShot || scene == nullptr || !rigidbody_) {
        return;
    }
    const Vector3 o = Position();
    const Vector3 v = Velocity();
    const Vector3 direction = (predictedHitCirclePosition - o).normalized();
    const float distance = Vector3{v.x, 0.0f, v.z}.magnitude() * CustomPhysicsSimulator::kTickSeconds;
    const auto hits = scene->SphereCastAll(P3::ToPhysics(o), kRadius, P3::ToPhysics(direction), distance);
    for (const auto& hit : hits) {
        if (hit.collider != predictedCollider) {
            continue;
        }
        Debug::Log("CheckForPredictedCollision predictedCollider : " + predictedCollider->Name());
        PlaceAt(predictedHitCirclePosition);
        predictedCollider->SetTrigger(false);
        isShot = false;
        return;
    }
}

void CueBall::OnContactBegin(const P3::Collision& collision) {
    PoolBall::OnContactBegin(collision);
    if (predictedCollider != nullptr && collision.other == predictedCollider) {
        predictedCollider = nullptr;
        isShot = false;
        OnPredictedCollisionOccured.Invoke(true);
    }
}

void CueBall::ResetIfPocketed(const Ball& ballData) {
    if (!rigidbody_) {
        return;
    }
    SetKinematicAtRest();
    RestoreDrags();
    pocketed = false;
    pocketTriggered = false;
    if (ballData.isPocketed) {
        Place(ballData.pos.ToVector3(), {});
    } else {
        SetBallPosRot(ballData.pos.ToVector3(), ballData.rot.ToVector3());
    }
    isShot = false;
}

}  // namespace Korvell::Games::Pool::Gameplay
