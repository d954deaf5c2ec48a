#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace Korvell::Engine {

class GameObject;
class Transform;
class Lifecycle;

// A piece of behaviour on a game object. Derive, override the callbacks you need, and add
// it with GameObject::AddComponent<T>(args...). Main thread only.
//
// Callbacks, in order: Awake (once, when the object is first active in the hierarchy),
// OnEnable (each time it becomes active and enabled), Start (once, before its first
// Update), then every frame Update / FixedUpdate (per fixed step) / LateUpdate while
// active and enabled; OnDisable when it stops being active and enabled; OnDestroy once,
// when it is destroyed. A callback that throws is logged and the frame goes on.
//
// Lifetime: a component belongs to its game object, which belongs to its scene. After
// Destroy, it gets OnDisable/OnDestroy and is freed at the end of the frame; keep a
// WeakRef<T> (or clear your pointer in OnDestroy) to hold one across frames.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    // Disabling a component stops its per-frame callbacks (OnDisable runs), not its
    // routines: a component may switch itself off and back on from its own routine.
    // Deactivating the object or destroying the component stops its routines.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component and runs it to its first wait at once.
    // Refused (logged, invalid handle) while the object is inactive or being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <typename T>
    T* GetComponent() const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Raised with Application's pause and focus events, for active and enabled components.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

  private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool hasRoutines_ = false;
    std::size_t registryIndex_ = static_cast<std::size_t>(-1);
};

}  // namespace Korvell::Engine

// GameObject.h defines Component::GetComponent (it needs the complete GameObject).
#include "engine/core/GameObject.h"
