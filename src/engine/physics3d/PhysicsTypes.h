#pragma once

#include <cmath>
#include <cstdint>

namespace Korvell::Engine::Physics3D {

// Plain vector in world units (metres by convention), right-handed, +y up.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr float Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vec3 Cross(const Vec3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    float Length() const { return std::sqrt(Dot(*this)); }
    Vec3 Normalized() const {
        const float len = Length();
        return len > 0.0f ? *this * (1.0f / len) : Vec3{};
    }
};

// Unit quaternion (x, y, z, w); the default is no rotation.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr bool operator==(const Quat&) const = default;

    static Quat FromAxisAngle(const Vec3& axis, float radians) {
        const Vec3 a = axis.Normalized();
        const float s = std::sin(radians * 0.5f);
        return {a.x * s, a.y * s, a.z * s, std::cos(radians * 0.5f)};
    }
    constexpr Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Quat Conjugate() const { return {-x, -y, -z, w}; }
    // Rotates a vector by this (unit) quaternion.
    constexpr Vec3 Rotate(const Vec3& v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = u.Cross(v) * 2.0f;
        return v + t * w + u.Cross(t);
    }
};

// Surface properties of one collider. Where two colliders touch, the contact uses
// the average of both sides' values.
struct PhysicsMaterial {
    float friction = 0.6f;         // Coulomb friction coefficient
    float bounciness = 0.0f;       // restitution, 0 = no bounce, 1 = elastic
    float rollingFriction = 0.0f;  // resistance to rolling (spheres), 0 = none
};

// Axes that the solver may not change (world axes), combinable with |.
enum class Constraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = (1u << 0) | (1u << 1) | (1u << 2),
    FreezeRotation = (1u << 3) | (1u << 4) | (1u << 5),
    FreezeAll = 0x3fu,
};

constexpr Constraints operator|(Constraints a, Constraints b) {
    return static_cast<Constraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(Constraints set, Constraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) ==
           static_cast<std::uint32_t>(flag);
}

// How a force or torque is applied to a body.
enum class ForceMode {
    Force,           // N (kg·m/s²), integrated over the next step
    Acceleration,    // m/s², integrated over the next step, mass ignored
    Impulse,         // N·s, changes velocity at once
    VelocityChange,  // m/s, changes velocity at once, mass ignored
};

enum class CollisionDetection {
    Discrete,    // positions tested once per step
    Continuous,  // swept test so fast bodies do not tunnel through thin colliders
};

enum class ColliderShape { Sphere, Box };

// Whether a cast or overlap query sees trigger colliders.
enum class QueryTriggers { Include, Ignore };

}  // namespace Korvell::Engine::Physics3D
