/*
 * Stateless float helpers for clamping, interpolation, comparison and angle wrapping. Lerp and
 * InverseLerp limit their fraction to 0..1, while LerpUnclamped extrapolates beyond the ends.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Korvell::Engine {

// Small scalar helpers used by the game code (angles in degrees unless named otherwise).
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;

    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The ends may be descending: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal ends return
    // 0 instead of dividing by zero.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself prevents overshoot and lets callers reach it exactly.
        if (std::fabs(target - current) <= maxDelta) {
            return target;
        }
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static bool Approximately(float a, float b) {
        // The tolerance is relative with a floor of 8e-6, so the relative part takes over above
        // magnitude 8; near 1000 it is about 0.001.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Wraps an angle in degrees into [-180, 180).
    static float WrapAngle(float degrees) {
        float a = std::fmod(degrees + 180.0f, 360.0f);
        // fmod keeps the sign of its first argument: -270 gives -90 here, becomes 270, and returns
        // 90.
        if (a < 0.0f) {
            a += 360.0f;
        }
        return a - 180.0f;
    }
};

}  // namespace Korvell::Engine
