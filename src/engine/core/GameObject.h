#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Korvell::Engine {

class Scene;

// A named object in a scene with a transform, an active flag, a parent and children, and
// components. Main thread only.
//
// Ownership: objects are owned by their scene; Create hands out a raw pointer that stays
// valid until the object is destroyed. Destroy(obj) stops the per-frame callbacks of the
// object and its children at once and destroys them at the end of the current frame:
// components get OnDisable (if enabled) and OnDestroy, and the memory is freed. Pointers held across frames
// must be cleared in OnDestroy or held as WeakRef<GameObject>.
class GameObject : public Object {
  public:
    // Creates an active object at the scene root of the active scene.
    static GameObject* Create(std::string name = "GameObject");
    // Destroys the object at the end of the frame in which `delaySeconds` (frame clock)
    // have passed. Null, already-destroyed or repeated calls are ignored (the earliest
    // request wins).
    static void Destroy(GameObject* object, float delaySeconds = 0.0f);
    static void Destroy(Component* component, float delaySeconds = 0.0f);
    // Destroys at once, with the callbacks. Never call it on an object whose callback is
    // running (use Destroy); meant for teardown and tools.
    static void DestroyImmediate(GameObject* object);
    // The first active object with this name in the active scene (then the objects kept
    // across loads), or nullptr.
    static GameObject* Find(const std::string& name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // True from Destroy (or a delayed destroy coming due) until it is freed.
    bool isDestroying() const { return destroyRequested_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Makes this a child of `parent` (nullptr: the scene root). With worldPositionStays
    // the world position, rotation and scale are kept; otherwise the local values are.
    // Refused (logged) when it would make a cycle. The object moves to the parent's scene.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // The direct child with this name, or nullptr.
    GameObject* FindChild(const std::string& name) const;

    // Constructs T(args...), attaches it and, if the object is active, runs Awake and
    // (if enabled) OnEnable before returning.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; inactive objects are skipped
    // unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    explicit GameObject(std::string name);

  private:
    friend class Lifecycle;
    friend class Scene;

    Component* Attach(std::unique_ptr<Component> component);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c && !c->destroyed_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c && !c->destroyed_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }
    return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& c : components_) {
        if (c && !c->destroyed_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
                if (firstOnly) {
                    return;
                }
            }
        }
    }
    for (const GameObject* child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace Korvell::Engine
