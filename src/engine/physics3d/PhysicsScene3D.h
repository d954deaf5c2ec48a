#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics3d/PhysicsWorld.h"

namespace Korvell::Engine::Physics3D {

class RigidBodyComponent;

// A scene's 3D physics world on a game object. With autoSimulate the world advances by
// the fixed delta in every fixed update; without it (Pool) its owner steps World() by
// hand. Either way every RigidBodyComponent of the world is synchronised around each
// step: kinematic bodies and moved static colliders take their object's pose before the
// step, dynamic bodies write theirs back after it. The first active instance is the
// scene's (Current); later ones stay independent worlds. Main thread only.
class PhysicsScene3D : public Component {
  public:
    PhysicsScene3D();
    ~PhysicsScene3D() override;

    static PhysicsScene3D* Current();

    PhysicsWorld& World() { return world_; }
    bool autoSimulate = true;

    void Register(RigidBodyComponent* body);
    void Unregister(RigidBodyComponent* body);

  protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    PhysicsWorld world_;
    std::vector<RigidBodyComponent*> bodies_;
};

}  // namespace Korvell::Engine::Physics3D
