/*
 * Three-float counterpart of Vector2, with the same value semantics, length threshold and
 * clamping. A Vector2 converts in implicitly at z = 0, and xy() goes back by dropping z, so a
 * round trip through 2D loses the depth.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace Korvell::Engine {

// A 3D vector of 32-bit floats. Left-handed like the scene: x right, y up, z into the screen.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Being implicit, this lets a Vector2 stand on the right of a Vector3 operator; with the
    // Vector2 on the left, its own operators apply and a Vector3 does not convert to fit them.
    constexpr Vector3(Vector2 v)
        : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the 2D/3D mix in scenes

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Avoids the square root when only comparing lengths; the limit must be squared too, so a
    // reach of 5 is tested against 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // As in 2D, a length of 1e-5 or less gives zero, so a caller needing a direction must handle
    // that result.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the arguments negates the result: right() × up() gives (0, 0,
    // 1), which is forward(). Parallel vectors give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // Clamping t keeps the result between a and b; z is blended as well, so a Vector2 argument
    // pulls the depth towards 0.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }
    // Steps at most maxDistance along the straight line, z included: from the origin to (0, 3, 4)
    // with 2, the distance is 5 and the result (0, 1.2, 1.6).
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
        const Vector3 d = target - current;
        const float m = d.magnitude();
        // A target within reach is returned unchanged, so repeated calls end exactly on it instead
        // of oscillating around it.
        if (m <= maxDistance || m == 0.0f) {
            return target;
        }
        return current + d / m * maxDistance;
    }
};

}  // namespace Korvell::Engine
