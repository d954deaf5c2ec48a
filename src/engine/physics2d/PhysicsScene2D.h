#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace Korvell::Engine::Physics2D {

class RigidBody2DComponent;

// A scene's 2D physics world on a game object. With autoSimulate the world advances by the
// engine's fixed delta (0.02 s) once per fixed step, in the frame's FixedStep phase: after
// every component's FixedUpdate of that step, so game code always acts before the solver
// whatever order its components were made in. Around each step every RigidBody2DComponent of
// the world is kept in step with its object: an object that game code moved since the
// last step teleports its body there before the step, and every body writes its pose back
// to its object after the step, before the contact and trigger callbacks. Without
// autoSimulate its owner steps World() by hand. The first active instance is the scene's
// (Current). Owns its world; main thread only.
class PhysicsScene2D : public Component {
  public:
    PhysicsScene2D();
    ~PhysicsScene2D() override;

    static PhysicsScene2D* Current();

    PhysicsWorld2D& World() { return world_; }
    bool autoSimulate = true;

    void Register(RigidBody2DComponent* body);
    void Unregister(RigidBody2DComponent* body);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Release();

    PhysicsWorld2D world_;
    std::vector<RigidBody2DComponent*> bodies_;
    std::uint64_t hook_ = 0;
};

}  // namespace Korvell::Engine::Physics2D
