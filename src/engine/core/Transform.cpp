/*
 * Computes world position, rotation and scale from the local fields by walking up the parent
 * chain, which is read from the owning game object. Nothing is cached, so a change to a parent's
 * local field shows in the next world read, and setters convert back to local values.
 */
#include "engine/core/Transform.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace Korvell::Engine {
namespace {

Vector3 SafeDivide(Vector3 v, Vector3 s) {
    // A zero scale axis has no inverse, so it gives 0 instead of infinity or NaN.
    auto d = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p != nullptr ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const {
    return owner_->children().size();
}

Transform* Transform::GetChild(std::size_t index) const {
    const auto& children = owner_->children();
    return index < children.size() ? &children[index]->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent != nullptr ? &parent->gameObject() : nullptr, worldPositionStays);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        // Scale, rotate, then translate: with scale 2, no rotation and position 5, a local 3
        // becomes 2 * 3 + 5 = 11.
        p = t->localRotation * Vector3::Scale(t->localScale, p) + t->localPosition;
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        chain.push_back(t);
    }
    Vector3 p = world;
    // Undoes the outermost parent first, and within each level the translation first, so 11
    // becomes (11 - 5) / 2 = 3.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform* t = *it;
        p = SafeDivide(t->localRotation.inverse() * (p - t->localPosition), t->localScale);
    }
    return p;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition = p != nullptr ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation;
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) {
        q = t->localRotation * q;
    }
    return q;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation = p != nullptr ? (p->rotation().inverse() * world).normalized() : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* t = parent(); t != nullptr; t = t->parent()) {
        s = Vector3::Scale(t->localScale, s);
    }
    return s;
}

}  // namespace Korvell::Engine
