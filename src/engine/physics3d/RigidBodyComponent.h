#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/RigidBody.h"

namespace Korvell::Engine::Physics3D {

class PhysicsScene3D;

// Puts a game object into a PhysicsScene3D's world: with a body (dynamic or kinematic)
// or, with isStatic, as a static collider. The object is the pose's owner: the body is
// created at the object's world pose when the component wakes, and kept in step with it
// around every physics step (see PhysicsScene3D). Its collider's userData points at
// this component. Main thread only.
class RigidBodyComponent : public Component {
  public:
    // Uses `scene`, or PhysicsScene3D::Current() when null.
    RigidBodyComponent(const BodyDesc& body, const ColliderDesc& collider, PhysicsScene3D* scene = nullptr);
    RigidBodyComponent(const ColliderDesc& staticCollider, PhysicsScene3D* scene = nullptr);
    ~RigidBodyComponent() override;

    // Null before Awake, for a static collider, or without a physics scene.
    RigidBody* Body() const { return body_; }
    Collider* GetCollider() const { return collider_; }

    // Object → physics (kinematic bodies, static colliders). Skipped, without computing
    // the world pose, while neither the object's nor its parents' local poses nor the
    // collider's pose changed since the last push.
    void PushPose();
    // Physics → object (dynamic bodies); skipped while neither side moved since the last.
    void PullPose();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsScene3D;
    void Release();
    // The world went away with its scene object: forget the handles without touching it.
    void OnSceneGone();

    // Poses are compared bit for bit: exact, and a handful of integer compares where a
    // float compare of every field costs several times that on each body every step (a
    // zero that changed sign counts as a change, which only costs one recomputation).
    struct LocalPose {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool Is(const Transform& t) const;
    };
    void ChainOf(std::vector<LocalPose>& out) const;
    // The local poses up the parent chain are the ones of the last push.
    bool ChainAsPushed() const;

    std::vector<LocalPose> pushedChain_;  // the local poses up the parent chain at the last push (empty: none)
    std::uint64_t pushedVersion_ = 0;     // the collider's pose count right after the last push
    bool pulled_ = false;  // pulledOrigin_/pulledBasis_ and pulledLocal_ hold the last pull
    Vec3 pulledOrigin_;
    Vec3 pulledBasis_[3];  // the body's rotation as Bullet holds it (rows), compared exactly
    LocalPose pulledLocal_{};
    BodyDesc bodyDesc_;
    ColliderDesc colliderDesc_;
    bool isStatic_;
    PhysicsScene3D* scene_;
    RigidBody* body_ = nullptr;
    Collider* collider_ = nullptr;
};

}  // namespace Korvell::Engine::Physics3D
