#pragma once

#include "engine/physics2d/Collision2D.h"

namespace Korvell::Engine::Physics2D {

class Collider2D;

// Implemented by components that want the physics events of their object's collider
// (the object carrying a RigidBody2DComponent). Called after the physics step, on the
// main thread, for components that are active and enabled; see PhysicsWorld2D for the order.
class IPhysics2DHandler {
  public:
    virtual ~IPhysics2DHandler() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // Once per physics step while the overlap lasts, the step of the enter included.
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace Korvell::Engine::Physics2D
