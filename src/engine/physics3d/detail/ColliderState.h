#pragma once

// Internal to the physics3d layer: the Bullet objects behind a Collider and its body.
// Included only by this layer's .cpp files.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "engine/physics3d/RigidBody.h"

namespace Korvell::Engine::Physics3D::Detail {

struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool kinematic = false;
    bool useGravity = true;
    Constraints constraints = Constraints::None;
    CollisionDetection collisionDetection = CollisionDetection::Discrete;
    float maxAngularVelocity = 0.0f;
    Vec3 preStepVelocity;      // linear velocity when the current step began
    Vec3 pendingAngularAccel;  // AddTorque(Acceleration) waiting for the next step
};

struct ColliderState {
    std::uint64_t id = 0;
    std::string name;
    ColliderShape shapeKind = ColliderShape::Sphere;
    float radius = 0.5f;
    Vec3 halfExtents;
    PhysicsMaterial material;
    bool isTrigger = false;
    bool enabled = true;
    bool inWorld = false;
    bool pendingDestroy = false;
    // Counts the poses given to the collider from outside (SetPose) and the switches of
    // its body between dynamic and kinematic. Bullet never moves static colliders or
    // kinematic bodies itself, so for those an unchanged count means an unchanged pose.
    std::uint64_t poseVersion = 0;

    PhysicsWorld::Impl* world = nullptr;
    Collider* owner = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> object;  // mass 0 for static colliders and kinematic bodies
    std::unique_ptr<RigidBody> body;      // null for a static collider
    BodySettings settings;

    bool IsDynamic() const { return body && !settings.kinematic; }
};

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}

// Implemented by PhysicsWorld.cpp: (re)inserts or removes the object, keeping flags,
// gravity and broadphase groups right for its current kind.
void AddToWorld(ColliderState& state);
void RemoveFromWorld(ColliderState& state);
Vec3 WorldGravity(const ColliderState& state);
// Logs an engine-level error line (physics runs below the common logger).
void LogPhysicsError(const std::string& text);

}  // namespace Korvell::Engine::Physics3D::Detail
