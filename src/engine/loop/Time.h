#pragma once

#include <cstdint>

namespace Korvell::Engine {

// The frame's time values (seconds), read by game code on the main thread. The frame loop
// (Engine::Tick) advances them; real time comes from the engine's injectable Clock.
class Time {
  public:
    // The frame's delta (scaled); inside FixedUpdate and fixed-step callbacks, fixedDeltaTime.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Frame clock: scaled time since the engine started (inside a fixed step: fixed time).
    static double time();
    static double unscaledTime();
    // Real time from the clock since the engine started (or was reset), unaffected by
    // pauses in ticking and by the time scale.
    static double realtimeSinceStartup();
    // Frame clock since the active scene was loaded.
    static double timeSinceLevelLoad();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static double fixedTime();
    // Frames started since the engine started (the first Tick is frame 1).
    static std::uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static bool inFixedTimeStep();
};

}  // namespace Korvell::Engine
