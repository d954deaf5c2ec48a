#pragma once

// Engine internals shared by the loop, lifecycle, scene and time code. Not for game code.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Korvell::Engine {

class Component;
class GameObject;

struct Engine::State {
    // Time.
    std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>();
    double clockOrigin = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    double accumulator = 0.0;
    std::uint64_t frameCount = 0;
    double sceneLoadTime = 0.0;
    bool inFixedStep = false;
    int maxFixedSteps = 8;
    bool inFrame = false;
    bool loadingScene = false;  // a scene is being torn down or built

    RoutineScheduler routines;

    // Scenes.
    struct Registered {
        std::string name;
        std::string path;
        SceneManager::Builder builder;
    };
    std::vector<Registered> registry;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("", "");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad", "");
    struct PendingLoad {
        bool unload = false;
        std::string scene;
    };
    std::optional<PendingLoad> pendingLoad;
    Event<Scene&> sceneLoaded;

    // Components in the order they were added; null slots are compacted after the frame.
    std::vector<Component*> components;
    bool componentsHaveHoles = false;
    std::vector<Component*> pendingStart;

    struct Delayed {
        WeakRef<GameObject> object;
        WeakRef<Component> component;
        double at = 0.0;
    };
    std::vector<Delayed> delayed;
    std::vector<WeakRef<GameObject>> destroyObjects;
    std::vector<WeakRef<Component>> destroyComponents;

    struct HookEntry {
        HookId id;
        FramePhase phase;
        Hook hook;
    };
    std::vector<HookEntry> hooks;
    HookId lastHook = 0;

    static State& Get();
};

}  // namespace Korvell::Engine
