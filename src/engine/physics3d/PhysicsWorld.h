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
    // Solver iterations per step (default 10). Bullet's sequential-impulse solver has one
    // loop that solves the velocity constraints and, with split impulse, the position
    // correction together, so a setting of separate position and velocity iterations
    // maps onto max(position, velocity) iterations of that loop.
    void SetSolverIterations(int iterations);
    void SetSolverIterations(int positionIterations, int velocityIterations);
    int SolverIterations() const;
    // The speed (m/s, and rad/s for turning) below which a body may fall asleep for a
    // sleep threshold given as kinetic energy per unit mass (½·v²): sqrt(2·energy).
    // Bullet's thresholds are speeds, set per body (BodyDesc::sleep*Threshold).
    static float SleepSpeedForEnergy(float energyPerMass);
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

    // Rebuilds Bullet's caches from nothing: every collider leaves the world and comes
    // back in creation order, with the broadphase tree and pair cache reset, the contact
    // manifolds (and the impulses they warm-start the solver with) dropped, the solver's
    // seed reset and every dynamic body awake with its sleep timer at zero. Afterwards the
    // world steps exactly like a world freshly built with the same colliders and states,
    // so how long it idled before cannot change what follows. Touching pairs are
    // forgotten too: contacts that persist report a new begin at the next step.
    // Not inside callbacks (refused, logged).
    void ResetCaches();

    // Every collider a sphere of `radius` touches when swept from `origin` along
    // `direction` over `maxDistance`, each collider once, nearest first (ties in creation
    // order). Colliders the sphere already overlaps at the origin are reported too, first,
    // at distance 0 with the normal against the sweep and no point: a ball already
    // touching what it is cast toward has reached it. Disabled colliders are never seen.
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
