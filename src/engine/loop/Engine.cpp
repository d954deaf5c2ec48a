/*
 * Drives the frame: Tick guards against nested calls and failures, RunFrame runs input, queued
 * main-thread work, updates, routines, fixed steps, late update and rendering hooks in a fixed
 * order, and FinishFrame carries out the destroys collected on the way. Hooks run after the
 * engine's own work of their phase. All of it works on one shared State, whose time fields are
 * swapped during fixed steps. Scene loads wait until the frame is over.
 */
#include "engine/loop/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Logger.h"
#include "engine/input/Input.h"
#include "engine/loop/EngineState.h"
#include "engine/loop/MainThreadQueue.h"
#include "engine/platform/Application.h"

namespace Korvell::Engine {
namespace {

void RunHooks(Engine::State& state, FramePhase phase) {
    // Hooks may add or remove hooks: run a snapshot, skipping removed ones.
    const auto snapshot = state.hooks;
    for (const auto& entry : snapshot) {
        if (entry.phase != phase) {
            continue;
        }
        // Checked against the live list by id, so a hook removed by an earlier one in this pass
        // does not run; one added during the pass waits for the next.
        const bool stillThere =
            std::any_of(state.hooks.begin(), state.hooks.end(),
                        [&](const Engine::State::HookEntry& e) { return e.id == entry.id; });
        if (!stillThere || !entry.hook) {
            continue;
        }
        // Caught per hook, so one failure does not stop the rest of the frame.
        try {
            entry.hook();
        } catch (const std::exception& e) {
            Logger::LogError(std::string("frame hook failed: ") + e.what());
        } catch (...) {
            Logger::LogError("frame hook failed with an unknown exception");
        }
    }
}

}  // namespace

Engine::State& Engine::State::Get() {
    return *Engine::Instance().state_;
}

Engine& Engine::Instance() {
    // Never destroyed: objects, routines and services may still be referenced by other
    // statics while the process exits.
    static Engine* engine = new Engine();
    return *engine;
}

Engine::Engine() : state_(std::make_unique<State>()) {
    state_->clockOrigin = state_->clock->NowSeconds();
}

Engine::~Engine() = default;

RoutineScheduler& Engine::routines() {
    return state_->routines;
}

bool Engine::inFrame() const {
    return state_->inFrame;
}

void Engine::SetMaxFixedStepsPerFrame(int steps) {
    // At least one step, or fixed updates would never run.
    state_->maxFixedSteps = steps < 1 ? 1 : steps;
}

int Engine::maxFixedStepsPerFrame() const {
    return state_->maxFixedSteps;
}

void Engine::SetClock(std::shared_ptr<Clock> clock) {
    state_->clock = clock ? std::move(clock) : std::make_shared<SteadyClock>();
    // The new clock may count from a different start, so the origin is read again from it.
    state_->clockOrigin = state_->clock->NowSeconds();
}

Engine::HookId Engine::AddHook(FramePhase phase, Hook hook) {
    // Reset leaves this counter alone, so an id from before a reset does not match a newer hook.
    const HookId id = ++state_->lastHook;
    state_->hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveHook(HookId id) {
    std::erase_if(state_->hooks, [id](const State::HookEntry& e) { return e.id == id; });
}

void Engine::Tick(float deltaSeconds) {
    State& s = *state_;
    if (s.inFrame) {
        Logger::LogError("Engine::Tick called from inside a frame; ignored");
        return;
    }
    // A NaN or infinite delta would spoil the accumulated times for good, and a negative one would
    // run them backwards.
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0.0f) {
        deltaSeconds = 0.0f;
    }
    s.inFrame = true;
    try {
        RunFrame(deltaSeconds);
    } catch (const std::exception& e) {
        // Each callback is guarded; this is the engine's own failure (e.g. out of memory).
        Logger::LogError(std::string("frame failed: ") + e.what());
    } catch (...) {
        Logger::LogError("frame failed with an unknown exception");
    }
    // An exception thrown inside a fixed step skips the line that clears this flag.
    s.inFixedStep = false;
    s.inFrame = false;
    try {
        // Run after inFrame is cleared, so the load happens outside the frame.
        SceneManager::RunPendingLoad();
    } catch (...) {
        Logger::LogError("scene load after the frame failed");
    }
}

void Engine::RunFrame(float deltaSeconds) {
    State& s = *state_;
    ++s.frameCount;
    s.unscaledDeltaTime = deltaSeconds;
    s.deltaTime = deltaSeconds * s.timeScale;
    s.unscaledTime += deltaSeconds;
    s.time += s.deltaTime;

    Input::ProcessQueuedEvents();
    RunHooks(s, FramePhase::Input);

    MainThreadQueue::Drain();
    RunHooks(s, FramePhase::Events);

    Lifecycle::RunStarts();
    Lifecycle::RunUpdate();
    RunHooks(s, FramePhase::Update);

    s.routines.ResumeFrameWaits();
    RunHooks(s, FramePhase::Routines);

    s.accumulator += s.deltaTime;
    int steps = 0;
    // Kept so that each fixed step can put the frame's values back after showing its callbacks the
    // fixed ones.
    const float frameDelta = s.deltaTime;
    const double frameTime = s.time;
    // Runs as many whole steps as the accumulated scaled time holds: with a step of 0.02, a delta
    // of 0.05 gives two steps and carries about 0.01 over. The small tolerance keeps rounding from
    // delaying a step that is due.
    while (s.fixedDeltaTime > 0.0f && s.accumulator + 1e-9 >= s.fixedDeltaTime) {
        // With a limit of 8 and a step of 0.02, a delta of 1 second runs 8 steps and forgets the
        // remaining 0.84.
        if (steps >= s.maxFixedSteps) {
            // Drop the backlog of a long stall instead of spiralling.
            s.accumulator = 0.0;
            break;
        }
        ++steps;
        s.accumulator -= s.fixedDeltaTime;
        s.fixedTime += s.fixedDeltaTime;
        s.inFixedStep = true;
        // Callbacks, hooks and routines in the step read the fixed delta and fixed time through
        // the ordinary time fields.
        s.deltaTime = s.fixedDeltaTime;
        s.time = s.fixedTime;
        Lifecycle::RunFixedUpdate();
        RunHooks(s, FramePhase::FixedStep);
        s.routines.ResumeFixedWaits();
        s.inFixedStep = false;
        s.deltaTime = frameDelta;
        s.time = frameTime;
    }
    // The tolerance can let a step start slightly early and leave a tiny negative remainder.
    if (s.accumulator < 0.0) {
        s.accumulator = 0.0;
    }

    Lifecycle::RunLateUpdate();
    RunHooks(s, FramePhase::LateUpdate);

    RunHooks(s, FramePhase::Render);

    s.routines.ResumeEndOfFrame();
    RunHooks(s, FramePhase::EndOfFrame);

    FinishFrame();
}

void Engine::FinishFrame() {
    State& s = *state_;
    // Delayed destroys that came due join this frame's destroys.
    if (!s.delayed.empty()) {
        std::vector<State::Delayed> keep;
        // Moved out first, because Destroy works on the same state; entries added to s.delayed
        // meanwhile are merged back below.
        auto due = std::move(s.delayed);
        s.delayed.clear();
        for (auto& d : due) {
            // Compared with scaled time, so delayed destroys do not come due while timeScale is 0.
            if (d.at <= s.time) {
                if (GameObject* o = d.object.get()) {
                    GameObject::Destroy(o);
                }
                if (Component* c = d.component.get()) {
                    GameObject::Destroy(c);
                }
            } else {
                keep.push_back(std::move(d));
            }
        }
        for (auto& d : s.delayed) {
            keep.push_back(std::move(d));
        }
        s.delayed = std::move(keep);
    }
    // Destroy callbacks may destroy more; run until nothing is left.
    while (!s.destroyComponents.empty() || !s.destroyObjects.empty()) {
        // Each list is emptied before it is walked, so callbacks can queue more destroys without
        // disturbing the loop; the outer loop picks those up.
        auto components = std::move(s.destroyComponents);
        s.destroyComponents.clear();
        for (auto& ref : components) {
            // The weak reference is null if the target is already gone, so queuing the same one
            // twice does no harm.
            if (Component* c = ref.get()) {
                Lifecycle::DestroyComponentNow(*c);
            }
        }
        auto objects = std::move(s.destroyObjects);
        s.destroyObjects.clear();
        for (auto& ref : objects) {
            if (GameObject* o = ref.get()) {
                Lifecycle::DestroyObjectNow(*o);
            }
        }
    }
    Lifecycle::CompactRegistry();
}

// Returns the engine to its starting state. Objects are destroyed first, while routines, hooks and
// lists still exist for their callbacks; whatever those callbacks queue is then cleared.
void Engine::Reset() {
    State& s = *state_;
    if (s.inFrame) {
        Logger::LogError("Engine::Reset called from inside a frame; ignored");
        return;
    }
    s.loadingScene = true;  // a load asked for by an OnDestroy waits, then is dropped
    for (auto* scene : {&s.active, &s.persistent}) {
        if (!Lifecycle::DestroyAllIn(**scene)) {
            // When DestroyAllIn returns false, ownership is given up, so assigning the new scene
            // below does not delete this one.
            [[maybe_unused]] Scene* kept = scene->release();
        }
    }
    s.loadingScene = false;
    s.routines.Clear();
    s.components.clear();
    s.componentsHaveHoles = false;
    s.pendingStart.clear();
    s.delayed.clear();
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.hooks.clear();
    s.registry.clear();
    s.pendingLoad.reset();
    // Listeners are dropped before the fresh scenes are put in place.
    s.sceneLoaded.RemoveAllListeners();
    s.active = std::make_unique<Scene>("", "");
    s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", "");
    MainThreadQueue::Clear();
    Input::Reset();
    Application::Reset();
    s.clock = std::make_shared<SteadyClock>();
    // Must follow the clock change, since the origin belongs to the clock it was read from.
    s.clockOrigin = s.clock->NowSeconds();
    s.deltaTime = s.unscaledDeltaTime = 0.0f;
    s.time = s.unscaledTime = s.fixedTime = s.accumulator = s.sceneLoadTime = 0.0;
    s.fixedDeltaTime = 0.02f;
    s.timeScale = 1.0f;
    s.frameCount = 0;
    s.maxFixedSteps = 8;
}

}  // namespace Korvell::Engine
