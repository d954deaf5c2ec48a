#include "engine/physics3d/RigidBodyComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/physics3d/MathConversions.h"
#include "engine/physics3d/PhysicsScene3D.h"

namespace Korvell::Engine::Physics3D {

RigidBodyComponent::RigidBodyComponent(const BodyDesc& body, const ColliderDesc& collider,
                                       PhysicsScene3D* scene)
    : bodyDesc_(body), colliderDesc_(collider), isStatic_(false), scene_(scene) {}

RigidBodyComponent::RigidBodyComponent(const ColliderDesc& staticCollider, PhysicsScene3D* scene)
    : colliderDesc_(staticCollider), isStatic_(true), scene_(scene) {}

RigidBodyComponent::~RigidBodyComponent() {
    Release();
}

void RigidBodyComponent::Awake() {
    if (!scene_) {
        scene_ = PhysicsScene3D::Current();
    }
    if (!scene_) {
        Logger::LogError("RigidBodyComponent on " + gameObject().name() + ": no physics scene");
        return;
    }
    auto& world = scene_->World();
    if (colliderDesc_.name.empty()) {
        colliderDesc_.name = gameObject().name();
    }
    const Vec3 position = ToPhysics(transform().position());
    const Quat rotation = ToPhysics(transform().rotation());
    if (isStatic_) {
        collider_ = &world.CreateCollider(colliderDesc_, position, rotation);
    } else {
        bodyDesc_.position = position;
        bodyDesc_.rotation = rotation;
        body_ = &world.CreateBody(bodyDesc_, colliderDesc_);
        collider_ = &body_->GetCollider();
    }
    collider_->userData = this;
    scene_->Register(this);
}

void RigidBodyComponent::OnEnable() {
    if (collider_) {
        PushPose();
        collider_->SetEnabled(true);
    }
}

void RigidBodyComponent::OnDisable() {
    if (collider_) {
        collider_->SetEnabled(false);
    }
}

void RigidBodyComponent::OnDestroy() {
    Release();
}

void RigidBodyComponent::Release() {
    if (scene_ && collider_) {
        scene_->Unregister(this);
        scene_->World().Destroy(*collider_);
    }
    collider_ = nullptr;
    body_ = nullptr;
    scene_ = nullptr;
}

void RigidBodyComponent::OnSceneGone() {
    collider_ = nullptr;
    body_ = nullptr;
    scene_ = nullptr;
}

void RigidBodyComponent::ChainOf(std::vector<LocalPose>& out) const {
    out.clear();
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        out.push_back({t, t->localPosition, t->localRotation, t->localScale});
    }
}

void RigidBodyComponent::PushPose() {
    if (!collider_ || (body_ && !body_->IsKinematic())) {
        return;
    }
    ChainOf(chainScratch_);
    if (chainScratch_ == pushedChain_ && collider_->Position() == pushedPosition_ &&
        collider_->Rotation() == pushedRotation_) {
        return;
    }
    const Vec3 position = ToPhysics(transform().position());
    const Quat rotation = ToPhysics(transform().rotation());
    if (!(collider_->Position() == position) || !(collider_->Rotation() == rotation)) {
        collider_->SetPose(position, rotation);
    }
    pushedChain_.swap(chainScratch_);
    pushedPosition_ = collider_->Position();
    pushedRotation_ = collider_->Rotation();
    pulled_ = false;
}

void RigidBodyComponent::PullPose() {
    if (!body_ || body_->IsKinematic() || !collider_->IsEnabled()) {
        return;
    }
    const Vec3 position = body_->Position();
    const Quat rotation = body_->Rotation();
    const Transform& t = transform();
    if (pulled_ && position == pulledPosition_ && rotation == pulledRotation_ &&
        LocalPose{&t, t.localPosition, t.localRotation, t.localScale} == pulledLocal_) {
        return;
    }
    transform().SetPosition(ToEngine(position));
    transform().SetRotation(ToEngine(rotation));
    pulled_ = true;
    pulledPosition_ = position;
    pulledRotation_ = rotation;
    pulledLocal_ = {&t, t.localPosition, t.localRotation, t.localScale};
    pushedChain_.clear();  // the object moved: the next push compares afresh
}

}  // namespace Korvell::Engine::Physics3D
