#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/PhysicsTypes.h"

namespace Korvell::Engine::Physics3D {

// Between the physics layer's plain vectors and the engine's math types (same axes).
inline Vec3 ToPhysics(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToEngine(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Quat ToPhysics(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToEngine(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}

}  // namespace Korvell::Engine::Physics3D
