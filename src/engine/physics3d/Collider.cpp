/*
 * Gives callers a handle on one Bullet object whose data lives in ColliderState. Setters write the
 * state first and then mirror it onto the Bullet object, so later reads and the world's event and
 * query code agree. Enabling and disabling go through AddToWorld and RemoveFromWorld, while pose
 * reads come straight from Bullet.
 */
#include "engine/physics3d/Collider.h"

#include "engine/physics3d/detail/ColliderState.h"

namespace Korvell::Engine::Physics3D {

Collider::Collider(std::unique_ptr<Detail::ColliderState> state) : state_(std::move(state)) {
    // The back pointer lets event and query code get from a Bullet object to this Collider.
    state_->owner = this;
}

Collider::~Collider() = default;

std::uint64_t Collider::Id() const {
    return state_->id;
}
const std::string& Collider::Name() const {
    return state_->name;
}
ColliderShape Collider::Shape() const {
    return state_->shapeKind;
}
float Collider::Radius() const {
    return state_->radius;
}
Vec3 Collider::HalfExtents() const {
    return state_->halfExtents;
}
bool Collider::IsTrigger() const {
    return state_->isTrigger;
}

// Only the contact-response bit changes, so contacts are still generated and can be reported as
// trigger events.
void Collider::SetTrigger(bool isTrigger) {
    state_->isTrigger = isTrigger;
    auto& object = *state_->object;
    int flags = object.getCollisionFlags();
    if (isTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else {
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    object.activate(true);
}

const PhysicsMaterial& Collider::Material() const {
    return state_->material;
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    state_->material = material;
    state_->object->setFriction(material.friction);
    state_->object->setRestitution(material.bounciness);
    state_->object->setRollingFriction(material.rollingFriction);
}

bool Collider::IsEnabled() const {
    return state_->enabled;
}

void Collider::SetEnabled(bool enabled) {
    // A collider queued for destruction ignores the call, so it cannot re-enter the world.
    if (state_->enabled == enabled || state_->pendingDestroy) {
        return;
    }
    state_->enabled = enabled;
    if (enabled) {
        Detail::AddToWorld(*state_);
    } else {
        Detail::RemoveFromWorld(*state_);
    }
}

RigidBody* Collider::AttachedBody() const {
    return state_->body.get();
}

Vec3 Collider::Position() const {
    return Detail::FromBt(state_->object->getWorldTransform().getOrigin());
}

Quat Collider::Rotation() const {
    return Detail::FromBt(state_->object->getWorldTransform().getRotation());
}

void Collider::SetPose(const Vec3& position, const Quat& rotation) {
    btTransform transform(Detail::ToBt(rotation), Detail::ToBt(position));
    state_->object->setWorldTransform(transform);
    // The interpolation pose follows too, so a teleport leaves no old pose behind.
    state_->object->setInterpolationWorldTransform(transform);
    ++state_->poseVersion;
    if (state_->body) {
        state_->object->activate(true);
    }
}

}  // namespace Korvell::Engine::Physics3D
