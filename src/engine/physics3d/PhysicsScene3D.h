#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/loop/Engine.h"
#include "engine/physics3d/PhysicsWorld.h"

namespace Korvell::Engine::Physics3D {

class RigidBodyComponent;

// A scene's 3D physics world on a game object. Every RigidBodyComponent of the world is
// synchronised around each step: kinematic bodies and moved static colliders take their
// object's pose before the step, dynamic bodies write theirs back after it.
//
// When the world advances, the same on every device:
// - autoSimulate (default): one step of the fixed delta in this component's FixedUpdate.
// - manual (autoSimulate false, Pool): the world never steps by itself. Once per fixed
//   step, in the engine's FixedStep phase (after every component's FixedUpdate of that
//   fixed step, before the next one), the scene calls `manualTick`; that handler is the one
//   place where the owner steps World() and does its per-step work, in its own fixed
//   order. Tests and benchmarks may call the handler's work directly instead.
//
// Queries through the scene (SphereCastAll, OverlapSphere) first push the poses the
// scene gave its kinematic bodies and static colliders into the world (SyncTransforms),
// so a query between two steps sees where the scene put things. The first active
// instance is the scene's (Current); later ones stay independent worlds. Main thread only.
class PhysicsScene3D : public Component {
  public:
    PhysicsScene3D();
    ~PhysicsScene3D() override;

    static PhysicsScene3D* Current();

    PhysicsWorld& World() { return world_; }
    bool autoSimulate = true;
    std::function<void()> manualTick;

    // Object poses → world for every kinematic body and static collider of the scene.
    void SyncTransforms();
    std::vector<CastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                       float maxDistance, QueryTriggers triggers = QueryTriggers::Include);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                         QueryTriggers triggers = QueryTriggers::Include);

    void Register(RigidBodyComponent* body);
    void Unregister(RigidBodyComponent* body);

  protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void Forget();

    PhysicsWorld world_;
    std::vector<RigidBodyComponent*> bodies_;
    Engine::HookId fixedStepHook_ = 0;
};

}  // namespace Korvell::Engine::Physics3D
