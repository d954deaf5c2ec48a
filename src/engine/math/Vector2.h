/*
 * Two-float value arithmetic: the binary operators return new vectors, and the compound
 * assignments are built on them. Distance, normalized and MoveTowards go through magnitude, which
 * needs std::sqrt and so is not constexpr.
 */
#pragma once

#include <cmath>

namespace Korvell::Engine {

// A 2D vector of 32-bit floats (world units or screen pixels, as the caller says).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // A length of 1e-5 or less yields the zero vector rather than dividing by almost nothing, so
    // the result is not always of unit length: (3, 4) gives (0.6, 0.8), (0, 0) stays (0, 0).
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Exact per-component comparison with no tolerance; values reached by different roundings can
    // differ.
    constexpr bool operator==(const Vector2&) const = default;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // t is clamped to 0..1, so the result does not extrapolate: (0, 0) to (10, 4) at 0.25 gives
    // (2.5, 1), and 1.5 acts as 1.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
        const Vector2 d = target - current;
        const float m = d.magnitude();
        // Returning target itself makes arrival exact and prevents overshoot; the zero test keeps
        // the division below defined even for a negative maxDistance.
        if (m <= maxDistance || m == 0.0f) {
            return target;
        }
        return current + d / m * maxDistance;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

}  // namespace Korvell::Engine
