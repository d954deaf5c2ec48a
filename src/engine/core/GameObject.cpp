/*
 * Creates, finds, reparents and activates scene objects and queues them for destruction. A new
 * object goes to the active scene, which owns it; parent and child links are plain pointers kept
 * on both sides. Destroy only marks objects and adds them to lists in the engine state, while
 * DestroyImmediate, SetActive, SetParent and Attach call Lifecycle, which runs the callbacks.
 * These calls come last in each method, after the links and flags are set, so callbacks see the
 * finished state.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Logger.h"
#include "engine/loop/EngineState.h"
#include "engine/scene/Scene.h"

namespace Korvell::Engine {
namespace {

void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (GameObject* child : object->children()) {
        CollectSubtree(child, out);
    }
}

// Moves ownership object by object, leaving parent and child links alone. Only the root's scene is
// compared with the target, so a subtree is expected to live in one scene.
void MoveSubtreeToScene(GameObject* root, Scene* target) {
    if (root->scene() == target || target == nullptr) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        if (Scene* from = o->scene()) {
            if (auto owned = from->Release(o)) {
                target->Adopt(std::move(owned));
            }
        }
    }
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    auto& state = Engine::State::Get();
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    // An active scene must exist by now. The raw pointer is taken earlier because the move empties
    // `object`.
    state.active->Adopt(std::move(object));
    return raw;
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
    if (object == nullptr || object->destroyed_ || !object->IsAlive()) {
        return;
    }
    auto& state = Engine::State::Get();
    if (delaySeconds > 0.0f) {
        // A delayed request marks nothing, so the object keeps running until it is due: at time 10
        // with a delay of 2.5, that is 12.5. The weak reference allows for the object dying
        // sooner.
        state.delayed.push_back({WeakRef<GameObject>(object), {}, state.time + delaySeconds});
        return;
    }
    // A child already marked through its parent stops here too and gets no entry of its own.
    if (object->destroyRequested_) {
        return;
    }
    // The whole subtree stops updating now; it is destroyed at the end of the frame.
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->destroyRequested_ = true;
    }
    state.destroyObjects.emplace_back(object);
}

void GameObject::Destroy(Component* component, float delaySeconds) {
    if (component == nullptr || component->destroyed_ || !component->IsAlive()) {
        return;
    }
    auto& state = Engine::State::Get();
    if (delaySeconds > 0.0f) {
        state.delayed.push_back({{}, WeakRef<Component>(component), state.time + delaySeconds});
        return;
    }
    if (component->destroyRequested_) {
        return;
    }
    component->destroyRequested_ = true;
    state.destroyComponents.emplace_back(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object != nullptr && object->IsAlive() && !object->destroyed_) {
        Lifecycle::DestroyObjectNow(*object);
    }
}

GameObject* GameObject::Find(const std::string& name) {
    auto& state = Engine::State::Get();
    for (Scene* scene : {state.active.get(), state.persistent.get()}) {
        for (const auto& o : scene->objects()) {
            // An object waiting for its end-of-frame destroy still matches, since only destroyed_
            // is tested.
            if (o->name_ == name && o->activeInHierarchy_ && !o->destroyed_) {
                return o.get();
            }
        }
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        return;
    }
    activeSelf_ = active;
    // Under an inactive parent, SetActive(true) is only remembered in activeSelf_: true && false
    // passes false on, and nothing runs until the parent is activated.
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
    Lifecycle::SetHierarchyActive(*this, active && parentActive);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || destroyed_) {
        return;
    }
    // Starts at the new parent itself, so making an object its own parent is refused as well.
    for (GameObject* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            Logger::LogError("SetParent refused: '" + name_ + "' cannot be placed under its own descendant");
            return;
        }
    }
    if (parent != nullptr && parent->destroyed_) {
        return;
    }
    // Read before the links change, because world values depend on the old parent.
    const Vector3 worldPosition = transform_.position();
    const Quaternion worldRotation = transform_.rotation();
    const Vector3 worldScale = transform_.lossyScale();

    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        MoveSubtreeToScene(this, parent_->scene_);
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        const Vector3 parentScale = parent_ != nullptr ? parent_->transform_.lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3; under a parent scale of
        // 0 it stays 6, avoiding the division.
        auto d = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_.localScale = {d(worldScale.x, parentScale.x), d(worldScale.y, parentScale.y),
                                 d(worldScale.z, parentScale.z)};
    }
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
    Lifecycle::SetHierarchyActive(*this, activeSelf_ && parentActive);
}

// Unlike Find, this also returns inactive children.
GameObject* GameObject::FindChild(const std::string& name) const {
    for (GameObject* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner must be set and the component stored before Attached runs, since that reads the
    // owner and may call Awake, which can look up components on this object.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Lifecycle::Attached(*raw);
    return raw;
}

}  // namespace Korvell::Engine
