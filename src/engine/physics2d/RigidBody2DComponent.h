#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics2d/RigidBody2D.h"

namespace Korvell::Engine::Physics2D {

class PhysicsScene2D;

// Puts a game object into a PhysicsScene2D's world: with a body (dynamic or kinematic,
// one collider) or, with the static form, as a static collider (rails, pockets, marks).
// The body is made at the object's world position (x, y) and z rotation when the
// component wakes and is kept in step with the object around every step (see
// PhysicsScene2D); a collider's size does not follow the object's scale. The collider's
// gameObject is this object, and its events go to the object's IPhysics2DHandler
// components. Disabling the component takes the collider out of the world. Main thread.
class RigidBody2DComponent : public Component {
  public:
    // Uses `scene`, or PhysicsScene2D::Current() when null.
    RigidBody2DComponent(const BodyDesc2D& body, const ColliderDesc2D& collider, PhysicsScene2D* scene = nullptr);
    explicit RigidBody2DComponent(const ColliderDesc2D& staticCollider, PhysicsScene2D* scene = nullptr);
    ~RigidBody2DComponent() override;

    // Null before Awake, for a static collider, or without a physics scene.
    RigidBody2D* Body() const { return body_; }
    Collider2D* GetCollider() const { return collider_; }
    PhysicsScene2D* Scene() const { return scene_; }

    void PushPose();  // object → physics, when the object was moved since the last pull
    void PullPose();  // physics → object (bodies)

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsScene2D;
    void Release();
    void OnSceneGone();
    void Remember();
    template <typename Fn>
    void ToHandlers(Fn&& fn);

    BodyDesc2D bodyDesc_;
    ColliderDesc2D colliderDesc_;
    bool isStatic_;
    PhysicsScene2D* scene_;
    RigidBody2D* body_ = nullptr;
    Collider2D* collider_ = nullptr;
    Vector3 lastPosition_;
    Quaternion lastRotation_;
};

}  // namespace Korvell::Engine::Physics2D
