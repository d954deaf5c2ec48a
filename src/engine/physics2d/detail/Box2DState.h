#pragma once

// Internal to the physics2d layer: the Box2D objects behind a Collider2D and a RigidBody2D.
// Included only by this layer's .cpp files.

#include <box2d/box2d.h>

#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/RigidBody2D.h"

namespace Korvell::Engine::Physics2D::Detail {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

struct ColliderState2D {
    std::uint64_t id = 0;
    std::string name;
    ColliderShape2D shape = ColliderShape2D::Circle;
    float radius = 0.0f;
    bool pendingDestroy = false;
    PhysicsWorld2D::Impl* world = nullptr;
    b2Body* body = nullptr;  // a static body of its own, or the attached body's
    b2Fixture* fixture = nullptr;
    RigidBody2D* attached = nullptr;
};

struct BodyState2D {
    PhysicsWorld2D::Impl* world = nullptr;
    b2Body* body = nullptr;
    Collider2D* collider = nullptr;
    float mass = 1.0f;
    b2Vec2 stepStartVelocity{0.0f, 0.0f};
};

inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

void LogPhysicsError(const std::string& text);

}  // namespace Korvell::Engine::Physics2D::Detail
