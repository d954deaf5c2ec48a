/*
 * Exposes the time fields of the shared engine state and keeps no copy of its own, so a change
 * shows at the next read. Real time and time since level load are not stored but found by
 * subtracting a saved origin. The two setters silently ignore a value they reject and the old one
 * stays.
 */
#include "engine/loop/Time.h"

#include <cmath>

#include "engine/loop/EngineState.h"

namespace Korvell::Engine {

float Time::deltaTime() {
    return Engine::State::Get().deltaTime;
}
float Time::unscaledDeltaTime() {
    const auto& s = Engine::State::Get();
    // A fixed step covers fixedDeltaTime whatever the frame's length, so that value replaces the
    // frame's own delta here.
    return s.inFixedStep ? s.fixedDeltaTime : s.unscaledDeltaTime;
}
double Time::time() {
    return Engine::State::Get().time;
}
double Time::unscaledTime() {
    return Engine::State::Get().unscaledTime;
}
double Time::realtimeSinceStartup() {
    const auto& s = Engine::State::Get();
    return s.clock->NowSeconds() - s.clockOrigin;
}
double Time::timeSinceLevelLoad() {
    const auto& s = Engine::State::Get();
    return s.time - s.sceneLoadTime;
}
float Time::fixedDeltaTime() {
    return Engine::State::Get().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f) {
        Engine::State::Get().fixedDeltaTime = seconds;
    }
}
double Time::fixedTime() {
    return Engine::State::Get().fixedTime;
}
std::uint64_t Time::frameCount() {
    return Engine::State::Get().frameCount;
}
float Time::timeScale() {
    return Engine::State::Get().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Zero passes here, unlike in SetFixedDeltaTime, which needs a step above zero; NaN, infinity
    // and negatives are refused by both.
    if (std::isfinite(scale) && scale >= 0.0f) {
        Engine::State::Get().timeScale = scale;
    }
}
bool Time::inFixedTimeStep() {
    return Engine::State::Get().inFixedStep;
}

}  // namespace Korvell::Engine
