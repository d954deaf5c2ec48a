#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2DTypes.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Engine::Physics2D {

class RigidBody2D;
namespace Detail {
struct ColliderState2D;
}

// One circle or edge collider in a PhysicsWorld2D: static (PhysicsWorld2D::CreateCollider)
// or the shape of one RigidBody2D. Owned by its world; a reference stays valid until the
// collider (or its body) is destroyed. Main thread only, like the world.
class Collider2D {
  public:
    ~Collider2D();
    Collider2D(const Collider2D&) = delete;
    Collider2D& operator=(const Collider2D&) = delete;

    // Unique within the process, increasing in creation order (event and query order).
    std::uint64_t Id() const;
    const std::string& Name() const;
    ColliderShape2D Shape() const;
    float Radius() const;  // Circle; 0 for an edge

    bool IsTrigger() const;
    // May be switched at any time outside the solver (callbacks included). Overlaps that
    // exist at the switch continue as the new kind from the next step: a touching solid
    // pair turned trigger reports a trigger enter, and no collision begin is repeated.
    void SetTrigger(bool isTrigger);

    PhysicsMaterial2D Material() const;
    // Applies to contacts that begin afterwards.
    void SetMaterial(const PhysicsMaterial2D& material);

    // The body this collider belongs to, or nullptr for a static collider.
    RigidBody2D* AttachedBody() const;

    Vector2 Position() const;  // world position of the collider's frame origin
    float Angle() const;       // degrees
    // Moves a static collider's frame (a body's collider moves with its body).
    void SetPose(Vector2 position, float angleDegrees);

    // A disabled collider (with its body) is out of the world: no contacts, no queries,
    // no motion. Its overlaps end at the next step (exit events on the other side).
    bool IsEnabled() const;
    void SetEnabled(bool enabled);

    // Whether the world point lies inside the collider (always false for an edge).
    bool OverlapPoint(Vector2 point) const;

    // The collider's current solid contacts, one entry per contact point, written to `out`
    // (cleared first, so a caller can reuse one list). Triggers have none. Returns the count.
    int GetContacts(std::vector<ContactPoint2D>& out) const;

    // The scene object this collider stands for (set by the components), or nullptr.
    GameObject* gameObject = nullptr;

    // Run after the step in which a contact between two solid colliders began.
    std::function<void(const Collision2D&)> onCollisionEnter;
    // Run after the step in which this collider began / kept on / stopped overlapping
    // another collider, one of the two being a trigger (on both sides of the pair).
    // Stay runs once per step for every such overlap, the step of the enter included.
    std::function<void(Collider2D& other)> onTriggerEnter;
    std::function<void(Collider2D& other)> onTriggerStay;
    std::function<void(Collider2D& other)> onTriggerExit;

    Detail::ColliderState2D& State() { return *state_; }
    const Detail::ColliderState2D& State() const { return *state_; }

  private:
    friend class PhysicsWorld2D;
    explicit Collider2D(std::unique_ptr<Detail::ColliderState2D> state);
    std::unique_ptr<Detail::ColliderState2D> state_;
};

}  // namespace Korvell::Engine::Physics2D
