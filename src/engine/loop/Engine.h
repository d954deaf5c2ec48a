#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/loop/Clock.h"

namespace Korvell::Engine {

class RoutineScheduler;
class SceneManagerState;
class Lifecycle;

// The points of a frame where systems can hook in.
enum class FramePhase {
    Input,       // after queued pointer events were processed
    Events,      // after the main-thread queue was drained
    Update,      // after every Update
    Routines,    // after frame-clock waits resumed
    FixedStep,   // once per fixed step, after FixedUpdate (physics steps here)
    LateUpdate,  // after every LateUpdate
    Render,      // the view draws here (nothing headless)
    EndOfFrame,  // after routines waiting for the end of the frame resumed
};

// The frame loop and the owner of all engine state (objects' scenes, routines, time).
// One per process; main thread only, except that other threads may post to
// MainThreadQueue. Tests call Reset() between cases.
class Engine {
  public:
    using HookId = std::uint64_t;
    using Hook = std::function<void()>;

    static Engine& Instance();

    // Runs one frame of `deltaSeconds` (negative or not-a-number counts as 0):
    //   input → main-thread events → Start/Update → routines → fixed steps (fixed
    //   delta accumulator, at most maxFixedStepsPerFrame per frame; the rest of a long
    //   stall is dropped) → LateUpdate → render → end of frame → pending destroys and
    //   a pending scene load.
    // Calling Tick from inside a frame is refused (logged).
    void Tick(float deltaSeconds);

    bool inFrame() const;

    void SetMaxFixedStepsPerFrame(int steps);
    int maxFixedStepsPerFrame() const;

    // The real clock (default: steady clock). Resets realtimeSinceStartup to 0.
    void SetClock(std::shared_ptr<Clock> clock);

    // Adds a callback at a frame phase; callbacks of one phase run in the order added.
    // A throwing hook is logged. Removing during the phase takes effect at once.
    HookId AddHook(FramePhase phase, Hook hook);
    void RemoveHook(HookId id);

    // Destroys every object (with callbacks), stops every routine, forgets registered
    // scenes and hooks, clears the main-thread queue and queued input, and restarts time.
    void Reset();

    RoutineScheduler& routines();
    ~Engine();

    // Engine internals (defined in loop/EngineState.h); not for game code.
    struct State;

  private:
    Engine();
    void RunFrame(float deltaSeconds);
    void FinishFrame();
    friend class Time;
    friend class Lifecycle;
    friend class SceneManager;
    std::unique_ptr<State> state_;
};

}  // namespace Korvell::Engine
