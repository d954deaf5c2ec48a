#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/physics3d/Collision.h"
#include "engine/physics3d/PhysicsTypes.h"

namespace Korvell::Engine::Physics3D {

class PhysicsWorld;
class RigidBody;
namespace Detail {
struct ColliderState;
}

// Shape and surface of a collision object in a PhysicsWorld. A collider is either
// static (created by PhysicsWorld::CreateCollider) or the shape of one RigidBody.
// Owned by its world; a reference stays valid until the collider is destroyed.
// Main thread only, like the world.
struct ColliderDesc {
    ColliderShape shape = ColliderShape::Sphere;
    float radius = 0.5f;                 // Sphere
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // Box
    PhysicsMaterial material;
    bool isTrigger = false;  // reports enter/exit but never pushes anything
    std::string name;
};

class Collider {
  public:
    ~Collider();
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    // Unique within the process, increasing in creation order (event order uses it).
    std::uint64_t Id() const;
    const std::string& Name() const;
    ColliderShape Shape() const;
    float Radius() const;
    Vec3 HalfExtents() const;

    bool IsTrigger() const;
    // A trigger is passed through by every body; its own body (if any) still moves.
    void SetTrigger(bool isTrigger);

    const PhysicsMaterial& Material() const;
    void SetMaterial(const PhysicsMaterial& material);

    // A disabled collider is out of the world: no contacts, no queries, and its body
    // does not move. Pairs it was part of end without exit events.
    bool IsEnabled() const;
    void SetEnabled(bool enabled);

    // The body this collider belongs to, or nullptr for a static collider.
    RigidBody* AttachedBody() const;

    Vec3 Position() const;
    Quat Rotation() const;
    // Moves a static collider (or teleports the attached body).
    void SetPose(const Vec3& position, const Quat& rotation);

    // Free for the owner (e.g. the game object or component that holds the collider).
    void* userData = nullptr;

    // Called after the step in which a contact between two solid colliders began/ended.
    std::function<void(const Collision&)> onCollisionEnter;
    std::function<void(const Collision&)> onCollisionExit;
    // Called after the step in which a collider started/stopped overlapping a trigger
    // (on both sides of the pair).
    std::function<void(Collider& other)> onTriggerEnter;
    std::function<void(Collider& other)> onTriggerExit;

    Detail::ColliderState& State() { return *state_; }
    const Detail::ColliderState& State() const { return *state_; }

  private:
    friend class PhysicsWorld;
    explicit Collider(std::unique_ptr<Detail::ColliderState> state);
    std::unique_ptr<Detail::ColliderState> state_;
};

}  // namespace Korvell::Engine::Physics3D
