#include "engine/physics3d/RigidBodyComponent.h"

#include <cstring>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/physics3d/MathConversions.h"
#include "engine/physics3d/PhysicsScene3D.h"
#include "engine/physics3d/detail/ColliderState.h"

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

namespace {

// Only for types made of floats alone (no padding whose bytes could differ).
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(float) == 0);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Quaternion) == 4 * sizeof(float) &&
              sizeof(Vec3) == 3 * sizeof(float));

// The next transform up the chain, through the object's inline parent link.
const Transform* Up(const Transform* t) {
    const GameObject* parent = t->gameObject().parent();
    return parent != nullptr ? &parent->transform() : nullptr;
}

float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

// What Transform::SetPosition does, step for step (the same operations in the same
// order, so the same bits), without the list of the parent chain it allocates on the
// heap: the pull does this for every moving body every step. A chain deeper than the
// buffer goes through Transform itself.
void SetWorldPosition(Transform& t, Vector3 world) {
    const Transform* chain[16];
    std::size_t n = 0;
    for (const Transform* a = Up(&t); a != nullptr; a = Up(a)) {
        if (n == std::size(chain)) {
            t.SetPosition(world);
            return;
        }
        chain[n++] = a;
    }
    Vector3 p = world;
    while (n > 0) {
        const Transform* a = chain[--n];
        const Vector3 q = a->localRotation.inverse() * (p - a->localPosition);
        p = {SafeDivide(q.x, a->localScale.x), SafeDivide(q.y, a->localScale.y), SafeDivide(q.z, a->localScale.z)};
    }
    t.localPosition = p;
}

}  // namespace

bool RigidBodyComponent::LocalPose::Is(const Transform& t) const {
    return transform == &t && SameBits(position, t.localPosition) && SameBits(rotation, t.localRotation) &&
           SameBits(scale, t.localScale);
}

void RigidBodyComponent::ChainOf(std::vector<LocalPose>& out) const {
    out.clear();
    for (const Transform* t = &transform(); t != nullptr; t = Up(t)) {
        out.push_back({t, t->localPosition, t->localRotation, t->localScale});
    }
}

bool RigidBodyComponent::ChainAsPushed() const {
    std::size_t i = 0;
    for (const Transform* t = &transform(); t != nullptr; t = Up(t), ++i) {
        if (i == pushedChain_.size() || !pushedChain_[i].Is(*t)) {
            return false;
        }
    }
    return i == pushedChain_.size();
}

// Runs for every kinematic body and static collider before every step, so the common
// case (nothing moved) is one walk up the parent chain comparing in place; the world
// pose is computed only when something changed. The collider side is checked by its
// pose count (see ColliderState), which is what an exact compare of Bullet's pose
// would tell without turning its matrix back into a quaternion.
void RigidBodyComponent::PushPose() {
    if (!collider_ || (body_ && !body_->IsKinematic())) {
        return;
    }
    if (collider_->State().poseVersion == pushedVersion_ && ChainAsPushed()) {
        return;
    }
    const Vec3 position = ToPhysics(transform().position());
    const Quat rotation = ToPhysics(transform().rotation());
    if (!(collider_->Position() == position) || !(collider_->Rotation() == rotation)) {
        collider_->SetPose(position, rotation);
    }
    ChainOf(pushedChain_);
    pushedVersion_ = collider_->State().poseVersion;
    pulled_ = false;
}

// Runs for every dynamic body after every step. A body that did not move (asleep, or
// at rest) is recognised by an exact compare of Bullet's pose, origin and matrix, with
// the last pull; only a moved body has its rotation turned into a quaternion and
// written to its object.
void RigidBodyComponent::PullPose() {
    if (!body_ || body_->IsKinematic() || !collider_->IsEnabled()) {
        return;
    }
    const btTransform& pose = collider_->State().object->getWorldTransform();
    const Vec3 origin = Detail::FromBt(pose.getOrigin());
    const Vec3 basis[3] = {Detail::FromBt(pose.getBasis()[0]), Detail::FromBt(pose.getBasis()[1]),
                           Detail::FromBt(pose.getBasis()[2])};
    const Transform& t = transform();
    if (pulled_ && SameBits(origin, pulledOrigin_) && SameBits(basis, pulledBasis_) && pulledLocal_.Is(t)) {
        return;
    }
    SetWorldPosition(transform(), ToEngine(origin));
    transform().SetRotation(ToEngine(body_->Rotation()));
    pulled_ = true;
    pulledOrigin_ = origin;
    pulledBasis_[0] = basis[0];
    pulledBasis_[1] = basis[1];
    pulledBasis_[2] = basis[2];
    pulledLocal_ = {&t, t.localPosition, t.localRotation, t.localScale};
    pushedChain_.clear();  // the object moved: the next push compares afresh
}

}  // namespace Korvell::Engine::Physics3D
