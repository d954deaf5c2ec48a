/*
 * Builds rotations from an axis and angle or from Euler angles, combines them by multiplication,
 * applies them to vectors and blends between them. Products act from right to left, and Euler and
 * eulerAngles both depend on that order. Rotating a vector and Slerp assume unit length and do not
 * normalise their input, whereas inverse and Angle cope with other lengths.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Korvell::Engine {

// A unit quaternion for rotations. Euler angles are degrees, applied z, then x, then y
// (the scene's convention, so a 2D rotation is Euler(0, 0, angle)).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const Vector3 n = axis.normalized();
        // The half angle is needed because rotating a vector multiplies by the quaternion on both
        // sides, which applies it twice.
        const float half = degrees * Mathf::Deg2Rad * 0.5f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first, giving z, then x, then y; reordering the factors would
        // break eulerAngles.
        return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
               AngleAxis(zDeg, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // Degrees, each in [0, 360).
    Vector3 eulerAngles() const {
        // Inverse of Euler(): R = Ry * Rx * Rz.
        const float sinX = 2.0f * (w * x - y * z);
        float ex = 0.0f;
        float ey = 0.0f;
        float ez = 0.0f;
        // Within about a degree of x = ±90, the y and z turns share one axis and the usual atan2
        // arguments approach zero. The whole turn therefore goes to y and z is set to 0: Euler(90,
        // 30, 10) reads back as about (90, 20, 0), the same rotation.
        if (std::fabs(sinX) >= 0.9999f) {
            ex = std::copysign(90.0f, sinX);
            ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
            ez = 0.0f;
        } else {
            ex = std::asin(sinX) * Mathf::Rad2Deg;
            ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
            ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
        }
        auto wrap = [](float a) {
            a = std::fmod(a, 360.0f);
            if (a < 0.0f) {
                a += 360.0f;
            }
            // Adding 360 to a tiny negative angle can round to exactly 360, which would fall
            // outside the half-open range.
            return a >= 360.0f ? 0.0f : a;
        };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }

    Quaternion inverse() const {
        const float n = x * x + y * y + z * z + w * w;
        if (n <= 0.0f) {
            return identity();
        }
        // Dividing by the squared length makes this the true inverse for a non-unit quaternion
        // too; the conjugate alone would only do for unit length.
        return {-x / n, -y / n, -z / n, w / n};
    }

    Quaternion normalized() const {
        const float n = std::sqrt(x * x + y * y + z * z + w * w);
        return n > 0.0f ? Quaternion{x / n, y / n, z / n, w / n} : identity();
    }

    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }

    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        // Equals the product q · v · q⁻¹ for a unit quaternion, using two cross products. For 90°
        // about z and v = (1, 0, 0), t * w is (0, 1, 0) and Cross(u, t) is (-1, 0, 0), so the
        // result is (0, 1, 0).
        return v + t * w + Vector3::Cross(u, t);
    }

    // Compares components exactly, so q and -q differ although they are the same rotation; Angle
    // reports 0 between them.
    constexpr bool operator==(const Quaternion&) const = default;

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b) {
        // The absolute value treats q and -q as one rotation, and the cap keeps rounding from
        // pushing acos out of its domain. Angles under roughly 0.16° are then returned as 0.
        const float d = std::fmin(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
        return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
    }

    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        // Negating b keeps its rotation but makes the blend take the shorter arc.
        if (d < 0.0f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // For nearly equal rotations sin(theta) approaches zero and the divisions below lose
        // precision, so a linear blend is used and scaled back to unit length.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .normalized();
        }
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        const float wa = std::sin((1.0f - t) * theta) / s;
        const float wb = std::sin(t * theta) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
};

}  // namespace Korvell::Engine
