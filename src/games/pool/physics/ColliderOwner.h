#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/RigidBodyComponent.h"

namespace Korvell::Games::Pool::Gameplay {

// The component T on the object a collider belongs to (colliders made through a
// RigidBodyComponent point back at it), or nullptr.
template <class T>
T* ComponentOf(const Engine::Physics3D::Collider* collider) {
    if (collider == nullptr || collider->userData == nullptr) {
        return nullptr;
    }
    auto* owner = static_cast<Engine::Physics3D::RigidBodyComponent*>(collider->userData);
    return owner->gameObject().GetComponent<T>();
}

// The collider of the RigidBodyComponent on `object`, or nullptr.
inline Engine::Physics3D::Collider* ColliderOn(const Engine::GameObject& object) {
    auto* body = object.GetComponent<Engine::Physics3D::RigidBodyComponent>();
    return body ? body->GetCollider() : nullptr;
}

}  // namespace Korvell::Games::Pool::Gameplay
