#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics2d/RigidBody2D.h"

namespace Korvell::Engine::Physics2D {

// A 2D rigid-body world over Box2D that only moves when Step is called (no clock of its
// own), so two worlds built and stepped identically end bit-identical on one binary. Owns
// every collider and body made through it. Units: see Physics2DTypes.h. Main thread only.
//
// One Step(dt), always in this order:
//   1. onBeforeStep;
//   2. every body's velocity is kept as its step-start velocity;
//   3. one Box2D step of exactly dt (velocity and position iterations as set); continuous
//      forces added since the last step act over it and are then cleared;
//   4. onAfterStep (where scene objects read the poses back);
//   5. events, in collider-pair order (lower creation id first, then the other), each pair
//      delivered to the lower-id side first: collision begins, then trigger exits, then
//      trigger enters, then trigger stays (every pair that overlaps now, new ones included);
//   6. destroys requested during the callbacks.
// A throwing callback is logged and does not stop the others.
class PhysicsWorld2D {
  public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    void SetGravity(Vector2 gravity);  // units/s², default (0, 0): a table seen from above
    Vector2 Gravity() const;
    void SetIterations(int velocityIterations, int positionIterations);  // default 8, 3

    // Advances the world by exactly dt seconds. dt <= 0 or not finite is refused (logged),
    // as is a Step from inside the world's own callbacks. Returns the steps taken so far.
    std::size_t Step(float dt);
    std::size_t StepCount() const;

    // A static collider (rails, pockets, marks) at a world pose.
    Collider2D& CreateCollider(const ColliderDesc2D& desc, Vector2 position = {}, float angleDegrees = 0.0f);
    RigidBody2D& CreateBody(const BodyDesc2D& body, const ColliderDesc2D& collider);
    // Destroys a static collider, or a body with its collider. Inside the callbacks the
    // removal waits until they have all run. Overlaps it was part of end without events.
    void Destroy(Collider2D& collider);
    void Destroy(RigidBody2D& body);

    // Every collider the circle overlaps, in creation order.
    std::vector<Collider2D*> OverlapCircle(Vector2 center, float radius,
                                           QueryTriggers2D triggers = QueryTriggers2D::Ignore) const;
    // Every collider containing the point, in creation order (edges never do).
    std::vector<Collider2D*> OverlapPoint(Vector2 point,
                                          QueryTriggers2D triggers = QueryTriggers2D::Ignore) const;

    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;

    std::function<void()> onBeforeStep;
    std::function<void()> onAfterStep;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvell::Engine::Physics2D
