/*
 * Turns a horizontal drag on the slider into striker placement. Awake caches the sprite and
 * collider, and Start disables the component if either is missing. SetStriker binds the striker
 * and side, ActivateInput opens the gate that Update checks, and each drag step moves the slider
 * first and then passes its position to the striker.
 */
#include "games/carrom/striker/StrikerMover.h"

#include <algorithm>

#include "common/debugger/Debug.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics2d/PhysicsScene2D.h"
#include "engine/physics2d/RigidBody2DComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "games/carrom/striker/CarromStriker.h"

namespace Korvell::Games::Carrom {

using Common::Debugger::Debug;
using Engine::Vector2;

void StrikerMover::Awake() {
    sprite_ = GetComponent<Engine::SpriteRenderer>();
    if (auto* body = GetComponent<Engine::Physics2D::RigidBody2DComponent>()) {
        collider_ = body->GetCollider();
    }
}

void StrikerMover::Start() {
    if (collider_ == nullptr) {
        Debug::LogError("StrikerMover should have a Circle Collider");
        SetEnabled(false);
    } else if (sprite_ == nullptr) {
        Debug::LogError("StrikerMover should have a moverSprite");
        SetEnabled(false);
    }
}

float StrikerMover::ClampX(float x) const { return std::clamp(x, minMoveX, maxMoveX); }

void StrikerMover::SetStriker(CarromStriker* newStriker, PlayerSide side) {
    striker = newStriker;
    playerSide = side;
    const float x = ClampX(transform().position().x);
    if (striker != nullptr) {
        // The striker takes the slider's clamped x, mirrored for the other sides: 1.5 becomes -1.5
        // unless the side is Bottom.
        striker->MoveStrikerOnAimBar({side == PlayerSide::Bottom ? x : -x, 0.0f, 0.0f});
    }
}

void StrikerMover::ActivateInput() {
    isActiveInput = true;
    if (sprite_ != nullptr) {
        sprite_->color = EnabledColor;
    }
    if (striker != nullptr) {
        striker->MoveStrikerOnAimBar(transform().position());
    }
}

void StrikerMover::DeactivateInput() {
    isActiveInput = false;
    // Ends a drag in progress, so a finger still held down must press again once input returns.
    isDragging = false;
    if (sprite_ != nullptr) {
        sprite_->color = DisabledColor;
    }
}

void StrikerMover::Update() {
    if (!isActiveInput || (isAnyPopupVisible && isAnyPopupVisible())) {
        return;
    }
    const Engine::Camera* camera = Engine::Camera::main();
    const Vector2 screen = Engine::Input::mousePosition();
    // The depth passed is the camera's distance to the z = 0 plane: a camera at z = -10 gives 10.
    const Vector2 world =
        camera != nullptr ? camera->ScreenToWorldPoint({screen.x, screen.y, -camera->transform().position().z}).xy()
                          : screen;
    if (Engine::Input::GetMouseButtonDown(0)) {
        // A release under a popup is missed because Update returns early, so each press starts
        // with the flag cleared.
        isDragging = false;
        auto* body = GetComponent<Engine::Physics2D::RigidBody2DComponent>();
        if (body != nullptr && body->Scene() != nullptr) {
            // Colliders may overlap here, so all hits are checked, triggers included, and matched
            // by object name.
            for (const auto* c : body->Scene()->World().OverlapPoint(world, Engine::Physics2D::QueryTriggers2D::Include)) {
                isDragging = isDragging || (c->gameObject != nullptr && c->gameObject->name() == gameObject().name());
            }
        }
    }
    if (Engine::Input::GetMouseButton(0) && isDragging) {
        const float x = ClampX(world.x);
        // With the default limits, a touch at x = 3 clamps to 2, stored as -2 for sides other than
        // Bottom.
        transform().localPosition = {playerSide == PlayerSide::Bottom ? x : -x, fixedY, 0.0f};
        if (striker != nullptr) {
            // Sends the world position, read after the local one is set, so the parent's transform
            // is included.
            striker->MoveStrikerOnAimBar(transform().position());
        }
    }
    if (Engine::Input::GetMouseButtonUp(0)) {
        isDragging = false;
    }
}

}  // namespace Korvell::Games::Carrom
