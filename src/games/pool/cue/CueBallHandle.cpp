/*
 * Lets the player place the cue ball by dragging it. SetBallInHand opens or closes the permission,
 * PointerDown starts a drag, PointerDrag moves the ball and PointerUp ends the drag. A dragged
 * position is first clamped to the allowed area and then probed with a sphere cast before the ball
 * moves.
 */
#include "games/pool/cue/CueBallHandle.h"

#include <algorithm>
#include <string>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/MathConversions.h"
#include "engine/physics3d/PhysicsScene3D.h"
#include "games/pool/physics/ColliderOwner.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/physics/PoolRail.h"

namespace Korvell::Games::Pool::Gameplay {

using Common::Debugger::Debug;
using Engine::Vector3;
namespace P3 = Engine::Physics3D;

void CueBallHandle::Awake() {
    cueBall_ = GetComponent<CueBall>();
}

void CueBallHandle::SetBallInHand(bool isInHand, bool isBreaking) {
    _isDragging = false;
    // Must be set before ShowHand, which reads it.
    isBallInHand = isInHand;
    isBreakingTurn = isBreaking;
    ShowHand(isInHand);
    touchCollider = isInHand;
}

void CueBallHandle::ShowHand(bool show) {
    if (handSprite) {
        handSprite->SetActive(show && isBallInHand);
    }
}

bool CueBallHandle::Contains(Vector3 p) const {
    const Vector3 c = transform().position();
    // Distance is measured in the table plane; height is ignored.
    return touchCollider && Vector3{p.x - c.x, 0.0f, p.z - c.z}.magnitude() <= touchRadius;
}

void CueBallHandle::PointerDown(Vector3) {
    if (isBallInHand) {
        _isDragging = true;
    }
}

void CueBallHandle::PointerDrag(Vector3 p) {
    if (!isBallInHand || !_isDragging || cueBall_ == nullptr) {
        return;
    }
    Vector3 t = Vector3{p.x, cueBall_->Position().y, p.z} + pointerOffset;
    const Engine::Vector2 tl = isBreakingTurn ? breakingBoundsTL : tableBoundsTL;
    const Engine::Vector2 br = isBreakingTurn ? breakingBoundsBR : tableBoundsBR;
    t.x = std::clamp(t.x, tl.x, br.x);
    // The top-left corner holds the smallest x but the largest z, so the lower z limit comes from
    // the bottom-right one.
    t.z = std::clamp(t.z, br.y, tl.y);
    std::vector<P3::CastHit> hits;
    if (auto* scene = P3::PhysicsScene3D::Current()) {
        // Sweeps from 5 above the target to 5 below it.
        hits = scene->SphereCastAll(P3::ToPhysics(t + Vector3{0.0f, 5.0f, 0.0f}), kCastRadius, {0.0f, -1.0f, 0.0f}, 10.0f);
    }
    Debug::Log("hitInfos : " + std::to_string(hits.size()));
    const bool blocked = std::any_of(hits.begin(), hits.end(), [&](const P3::CastHit& hit) {
        if (ComponentOf<PoolRail>(hit.collider) != nullptr) {
            return true;
        }
        PoolBall* ball = ComponentOf<PoolBall>(hit.collider);
        // The cue ball itself may be hit without blocking its own move.
        return ball != nullptr && ball != cueBall_;
    });
    // No hit at all also refuses the move, as nothing lies under that spot.
    if (!hits.empty() && !blocked) {
        cueBall_->SetBallPosRot(t, cueBall_->transform().eulerAngles());
    }
    // Raised even when the ball stayed put.
    OnCueBallDragged.Invoke();
}

void CueBallHandle::PointerUp() {
    if (!_isDragging) {
        return;
    }
    _isDragging = false;
    OnCueBallDragged.Invoke();
}

}  // namespace Korvell::Games::Pool::Gameplay
