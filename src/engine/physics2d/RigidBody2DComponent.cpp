/*
 * Links a game object to a physics body or static collider and forwards contact events to the
 * object's handlers. Awake creates the collider in the scene's world, sets its callbacks and
 * registers with the scene, which then calls PushPose and PullPose around steps. The last pose
 * seen tells a move by game code from the component's own writes. The link ends through Release,
 * or through OnSceneGone when the scene goes first.
 */
#include "engine/physics2d/RigidBody2DComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/physics2d/Physics2DHandler.h"
#include "engine/physics2d/PhysicsScene2D.h"

namespace Korvell::Engine::Physics2D {

RigidBody2DComponent::RigidBody2DComponent(const BodyDesc2D& body, const ColliderDesc2D& collider,
                                           PhysicsScene2D* scene)
    : bodyDesc_(body), colliderDesc_(collider), isStatic_(false), scene_(scene) {}

RigidBody2DComponent::RigidBody2DComponent(const ColliderDesc2D& staticCollider, PhysicsScene2D* scene)
    : colliderDesc_(staticCollider), isStatic_(true), scene_(scene) {}

RigidBody2DComponent::~RigidBody2DComponent() { Release(); }

template <typename Fn>
void RigidBody2DComponent::ToHandlers(Fn&& fn) {
    for (const auto& c : gameObject().components()) {
        if (c && c->isActiveAndEnabled()) {
            if (auto* h = dynamic_cast<IPhysics2DHandler*>(c.get())) {
                fn(*h);
            }
        }
    }
}

void RigidBody2DComponent::Awake() {
    // With no scene given, a PhysicsScene2D must have woken already, since it enters Current's
    // list in its Awake.
    if (!scene_) {
        scene_ = PhysicsScene2D::Current();
    }
    if (!scene_) {
        Logger::LogError("RigidBody2DComponent on " + gameObject().name() + ": no physics scene");
        return;
    }
    if (colliderDesc_.name.empty()) {
        colliderDesc_.name = gameObject().name();
    }
    const Vector2 position = transform().position().xy();
    const float angle = transform().eulerAngles().z;
    PhysicsWorld2D& world = scene_->World();
    if (isStatic_) {
        collider_ = &world.CreateCollider(colliderDesc_, position, angle);
    } else {
        bodyDesc_.position = position;
        bodyDesc_.angle = angle;
        body_ = &world.CreateBody(bodyDesc_, colliderDesc_);
        collider_ = &body_->GetCollider();
    }
    collider_->gameObject = &gameObject();
    collider_->onCollisionEnter = [this](const Collision2D& c) {
        ToHandlers([&](IPhysics2DHandler& h) { h.OnCollisionEnter2D(c); });
    };
    collider_->onTriggerEnter = [this](Collider2D& o) {
        ToHandlers([&](IPhysics2DHandler& h) { h.OnTriggerEnter2D(o); });
    };
    collider_->onTriggerStay = [this](Collider2D& o) {
        ToHandlers([&](IPhysics2DHandler& h) { h.OnTriggerStay2D(o); });
    };
    collider_->onTriggerExit = [this](Collider2D& o) {
        ToHandlers([&](IPhysics2DHandler& h) { h.OnTriggerExit2D(o); });
    };
    // The collider was just made at this pose, so the first PushPose must see no change.
    Remember();
    scene_->Register(this);
}

void RigidBody2DComponent::OnEnable() {
    if (collider_) {
        // Pushed before enabling, so an object moved while disabled returns at its new place.
        PushPose();
        collider_->SetEnabled(true);
    }
}

void RigidBody2DComponent::OnDisable() {
    if (collider_) {
        collider_->SetEnabled(false);
    }
}

void RigidBody2DComponent::OnDestroy() { Release(); }

// Called by both OnDestroy and the destructor; the cleared pointers make the second call do
// nothing.
void RigidBody2DComponent::Release() {
    if (scene_ && collider_) {
        scene_->Unregister(this);
        scene_->World().Destroy(*collider_);
    }
    collider_ = nullptr;
    body_ = nullptr;
    scene_ = nullptr;
}

// Drops the pointers without calling back: the scene is looping over its list, which Unregister
// would change.
void RigidBody2DComponent::OnSceneGone() {
    collider_ = nullptr;
    body_ = nullptr;
    scene_ = nullptr;
}

// What the object shows after our own write, read back through the transform, so a
// parent's rotation cannot make an unmoved object look moved.
void RigidBody2DComponent::Remember() {
    lastPosition_ = transform().position();
    lastRotation_ = transform().rotation();
}

void RigidBody2DComponent::PushPose() {
    if (!collider_) {
        return;
    }
    const Vector3 p = transform().position();
    const Quaternion r = transform().rotation();
    // Pushing an unmoved pose would wake the body every step, and it could never stay asleep.
    if (p == lastPosition_ && r == lastRotation_) {
        return;
    }
    const float angle = r.eulerAngles().z;
    if (body_) {
        body_->SetPose(p.xy(), angle);
    } else {
        collider_->SetPose(p.xy(), angle);
    }
    lastPosition_ = p;
    lastRotation_ = r;
}

void RigidBody2DComponent::PullPose() {
    if (!body_) {
        return;
    }
    Transform& t = transform();
    const Vector2 p = body_->Position();
    // Physics has no z, so a body at (2,5) puts an object with z -1 at (2,5,-1).
    t.SetPosition({p.x, p.y, t.position().z});
    if (!bodyDesc_.fixedRotation) {
        const Vector3 e = t.eulerAngles();
        t.SetRotation(Quaternion::Euler(e.x, e.y, body_->Angle()));
    }
    // Without this the next PushPose would take the pull for a move by game code and teleport the
    // body.
    Remember();
}

}  // namespace Korvell::Engine::Physics2D
