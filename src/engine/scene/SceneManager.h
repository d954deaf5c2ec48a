#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"

namespace Korvell::Engine {

// Scenes by name: each is a builder function that creates the scene's objects (the scene
// contents are code; a content package says which scenes it holds). Main thread.
class SceneManager {
  public:
    // The builder runs with the new scene active, so GameObject::Create adds to it.
    using Builder = std::function<void(Scene&)>;

    // Registers (or replaces) a scene under its name and its build path.
    static void RegisterScene(const std::string& name, const std::string& path, Builder builder);
    // Whether a scene is registered under this name or path.
    static bool HasScene(const std::string& nameOrPath);
    static std::vector<std::string> RegisteredSceneNames();

    // Replaces the active scene: the old scene's objects get OnDisable/OnDestroy (except
    // those kept with DontDestroyOnLoad), then the new scene is built and its objects get
    // Awake/OnEnable; Start runs before their first Update. Called during a frame, the
    // load happens at the end of that frame (after end-of-frame routines and destroys);
    // called from a callback of a load in progress, right after that load; otherwise at
    // once. Returns false (logged) for an unknown scene.
    static bool LoadScene(const std::string& nameOrPath);
    // Destroys the active scene's objects and leaves an empty active scene.
    static void UnloadActiveScene();

    static Scene& GetActiveScene();
    // Keeps the object's root (and everything under it) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Raised after a scene was built (its objects have had Awake/OnEnable).
    static Event<Scene&>& sceneLoaded();

    // Components of type T on active objects (or all, with includeInactive) of the active
    // scene first, then of the objects kept across loads; in creation order.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // The scene that holds the objects kept across loads.
    static Scene& PersistentScene();

    // Engine internals: performs a load or unload requested while one could not run.
    static void RunPendingLoad();

  private:
    template <typename T>
    static void Collect(Scene& scene, std::vector<T*>& out, bool includeInactive, bool firstOnly);
};

template <typename T>
void SceneManager::Collect(Scene& scene, std::vector<T*>& out, bool includeInactive, bool firstOnly) {
    for (const auto& object : scene.objects()) {
        if (object->isDestroying() || !object->IsAlive()) {
            continue;
        }
        if (!includeInactive && !object->activeInHierarchy()) {
            continue;
        }
        for (const auto& c : object->components()) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->IsAlive()) {
                out.push_back(t);
                if (firstOnly) {
                    return;
                }
            }
        }
    }
}

template <typename T>
T* SceneManager::FindObjectOfType(bool includeInactive) {
    std::vector<T*> out;
    Collect(GetActiveScene(), out, includeInactive, true);
    if (out.empty()) {
        Collect(PersistentScene(), out, includeInactive, true);
    }
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    Collect(GetActiveScene(), out, includeInactive, false);
    Collect(PersistentScene(), out, includeInactive, false);
    return out;
}

}  // namespace Korvell::Engine
