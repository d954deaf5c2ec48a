/*
 * Maps names and paths to scene builders and swaps the active scene, with all state held in the
 * shared Engine::State. A load or unload tears down the old scene, installs a new one, then for a
 * load runs the builder and raises sceneLoaded. Requests arriving during a frame or another load
 * go into a single pending slot, which RunPendingLoad drains once neither inFrame nor loadingScene
 * is set. Objects that must outlive these swaps are moved into the persistent scene.
 */
#include "engine/scene/SceneManager.h"

#include <exception>

#include "engine/core/Lifecycle.h"
#include "engine/core/Logger.h"
#include "engine/loop/EngineState.h"

namespace Korvell::Engine {
namespace {

const Engine::State::Registered* Lookup(const std::string& nameOrPath) {
    const auto& registry = Engine::State::Get().registry;
    for (const auto& r : registry) {
        if (r.name == nameOrPath) {
            return &r;
        }
    }
    // Paths are tried only after every name has failed, so a scene named "X" wins over an earlier
    // one whose path is "X".
    for (const auto& r : registry) {
        if (!r.path.empty() && r.path == nameOrPath) {
            return &r;
        }
    }
    return nullptr;
}

// Replaces the active scene after destroying its objects. A scene whose callbacks keep
// creating objects is left allocated (its objects stay registered) rather than freed.
void ReplaceActive(std::unique_ptr<Scene> next) {
    auto& state = Engine::State::Get();
    if (!Lifecycle::DestroyAllIn(*state.active)) {
        [[maybe_unused]] Scene* kept = state.active.release();
    }
    state.active = std::move(next);
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, const std::string& path, Builder builder) {
    auto& registry = Engine::State::Get().registry;
    for (auto& r : registry) {
        // Replacing in place keeps names unique and the scene's position in registration order.
        if (r.name == name) {
            r.path = path;
            r.builder = std::move(builder);
            return;
        }
    }
    registry.push_back({name, path, std::move(builder)});
}

bool SceneManager::HasScene(const std::string& nameOrPath) {
    return Lookup(nameOrPath) != nullptr;
}

std::vector<std::string> SceneManager::RegisteredSceneNames() {
    std::vector<std::string> names;
    for (const auto& r : Engine::State::Get().registry) {
        names.push_back(r.name);
    }
    return names;
}

bool SceneManager::LoadScene(const std::string& nameOrPath) {
    auto& state = Engine::State::Get();
    const auto* registered = Lookup(nameOrPath);
    if (registered == nullptr) {
        Logger::LogError("LoadScene: no scene named '" + nameOrPath + "' is registered");
        return false;
    }
    if (state.inFrame || state.loadingScene) {
        // During a frame, or from a callback of a load in progress (an Awake in the new
        // scene, an OnDestroy in the old): after it.
        state.pendingLoad = Engine::State::PendingLoad{false, nameOrPath};
        return true;
    }
    // Copy: a builder may register scenes (invalidating `registered`).
    const auto scene = *registered;
    // Raised before the old scene is torn down, so a LoadScene call from an OnDestroy is queued
    // instead of replacing the active scene a second time midway.
    state.loadingScene = true;
    ReplaceActive(std::make_unique<Scene>(scene.name, scene.path));
    state.sceneLoadTime = state.time;
    if (scene.builder) {
        // A throwing builder does not undo the load: the objects it already created stay in the
        // active scene, sceneLoaded is still raised, and the flag below is still cleared.
        try {
            scene.builder(*state.active);
        } catch (const std::exception& e) {
            Logger::LogError("building scene '" + scene.name + "' failed: " + e.what());
        } catch (...) {
            Logger::LogError("building scene '" + scene.name + "' failed with an unknown exception");
        }
    }
    state.sceneLoaded.Invoke(*state.active);
    // Must be cleared before RunPendingLoad, which returns at once while it is set.
    state.loadingScene = false;
    RunPendingLoad();
    return true;
}

void SceneManager::RunPendingLoad() {
    auto& state = Engine::State::Get();
    if (!state.pendingLoad || state.inFrame || state.loadingScene) {
        return;
    }
    // The slot is emptied before the request runs, because that load's callbacks may queue another
    // one; resetting afterwards would discard it.
    auto load = std::move(*state.pendingLoad);
    state.pendingLoad.reset();
    if (load.unload) {
        UnloadActiveScene();
    } else {
        LoadScene(load.scene);
    }
}

void SceneManager::UnloadActiveScene() {
    auto& state = Engine::State::Get();
    if (state.inFrame || state.loadingScene) {
        // Shares the slot with LoadScene, so the latest request wins: a load followed by an unload
        // in the same frame only unloads.
        state.pendingLoad = Engine::State::PendingLoad{true, {}};
        return;
    }
    state.loadingScene = true;
    ReplaceActive(std::make_unique<Scene>("", ""));
    state.sceneLoadTime = state.time;
    state.loadingScene = false;
    RunPendingLoad();
}

Scene& SceneManager::GetActiveScene() {
    return *Engine::State::Get().active;
}

Scene& SceneManager::PersistentScene() {
    return *Engine::State::Get().persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    GameObject* root = object;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    Scene& target = PersistentScene();
    if (root->scene() == &target) {
        return;
    }
    // Scenes own objects individually, so moving the root alone would leave its descendants to be
    // destroyed with the old scene. Parents are collected before their children and adopted in
    // that order.
    std::vector<GameObject*> subtree;
    auto collect = [&subtree](auto&& self, GameObject* o) -> void {
        subtree.push_back(o);
        for (GameObject* child : o->children()) {
            self(self, child);
        }
    };
    collect(collect, root);
    for (GameObject* o : subtree) {
        if (Scene* from = o->scene()) {
            if (auto owned = from->Release(o)) {
                target.Adopt(std::move(owned));
            }
        }
    }
}

Event<Scene&>& SceneManager::sceneLoaded() {
    return Engine::State::Get().sceneLoaded;
}

}  // namespace Korvell::Engine
