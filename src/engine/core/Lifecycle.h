#pragma once

namespace Korvell::Engine {

class Component;
class GameObject;
class Scene;

// Engine internals: runs the component callbacks and keeps the engine's component
// registry in step with objects and components. Main thread. Not for game code.
class Lifecycle {
  public:
    // A component was attached to its object.
    static void Attached(Component& component);
    // The object's active-in-hierarchy value became `active` (propagates to children).
    static void SetHierarchyActive(GameObject& object, bool active);
    static void ComponentEnabledChanged(Component& component);

    // Destroys now, with OnDisable/OnDestroy, and frees the memory.
    static void DestroyObjectNow(GameObject& object);
    static void DestroyComponentNow(Component& component);
    // Destroys every object of the scene, including objects that destroy callbacks create
    // in it meanwhile. Returns false (logged) if callbacks keep creating objects; the
    // caller must then not free the scene (its objects are still registered).
    static bool DestroyAllIn(Scene& scene);

    // Frame phases.
    // Drops the registry's empty slots (after the frame's destroys).
    static void CompactRegistry();

    static void RunStarts();
    static void RunUpdate();
    static void RunFixedUpdate();
    static void RunLateUpdate();
    static void RaiseApplicationPause(bool paused);
    static void RaiseApplicationFocus(bool focused);

    // Safe call of one callback: a throw is logged with the object's name and the
    // callback's, and the frame goes on.
    template <typename F>
    static void Guard(const Component& component, const char* callback, F&& f);
};

}  // namespace Korvell::Engine
