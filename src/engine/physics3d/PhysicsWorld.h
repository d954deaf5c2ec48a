#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/PhysicsTypes.h"
#include "engine/physics3d/RigidBody.h"

namespace Korvell::Engine::Physics3D {

// A 3D rigid-body world that only moves when Step is called (no clock of its own), so
// two worlds built and stepped identically end in identical states. Owns every collider
// and body made through it. Contact and trigger callbacks run inside Step, after the
// solver, in a fixed order (by collider creation order); a throwing callback is logged
// and does not stop the others. Main thread only.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(const Vec3& gravity);  // m/s², default (0, −9.81, 0)
    Vec3 Gravity() const;
    void SetSolverIterations(int iterations);  // default 10
    // Two colliders count as touching (contact and trigger events) when their closest
    // distance is at most this, world units (default 0.001).
    void SetContactOffset(float offset);
    float ContactOffset() const;

    // Advances the world by exactly dt seconds in one solver step. dt <= 0 or not finite
    // is refused (logged). Returns the number of steps taken so far.
    std::size_t Step(float dt);
    std::size_t StepCount() const;

    Collider& CreateCollider(const ColliderDesc& desc, const Vec3& position = {}, const Quat& rotation = {});
    RigidBody& CreateBody(const BodyDesc& body, const ColliderDesc& collider);
    // Destroys a static collider, or a body together with its collider. Safe inside
    // callbacks (the removal then happens when the step's callbacks have run).
    void Destroy(Collider& collider);
    void Destroy(RigidBody& body);

    // Every collider a sphere of `radius` touches when swept from `origin` along
    // `direction` over `maxDistance`, nearest first (each collider once). Colliders the
    // sphere already overlaps at the origin are not reported.
    std::vector<CastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                       float maxDistance,
                                       QueryTriggers triggers = QueryTriggers::Include) const;
    // Every collider overlapping the sphere, in creation order.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                         QueryTriggers triggers = QueryTriggers::Include) const;

    std::size_t ColliderCount() const;

    // Called by Step right before and right after the solver step (after the contact
    // callbacks): where scene objects push their poses in and read them back.
    std::function<void()> onBeforeStep;
    std::function<void()> onAfterStep;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvell::Engine::Physics3D
