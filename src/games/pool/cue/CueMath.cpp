/*
 * Stateless rounding and rotation helpers for the cue code, with angles in degrees.
 */
#include "games/pool/cue/CueMath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace Korvell::Games::Pool::Gameplay::CueMath {

using Engine::Quaternion;
using Engine::Vector3;

float Round4(float value) {
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10000.0) / 10000.0);
}

Vector3 Round4(Vector3 v) {
    return {Round4(v.x), Round4(v.y), Round4(v.z)};
}

Quaternion NLerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping b when the dot product is negative avoids blending
    // the long way round.
    if (Quaternion::Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    const Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.normalized();
}

Quaternion LookRotation(Vector3 direction) {
    const Vector3 d = direction.normalized();
    const float yaw = std::atan2(d.x, d.z) * Engine::Mathf::Rad2Deg;
    // The clamp keeps a rounding excess such as 1.0000001 from making asin return NaN. The minus
    // sign makes an upward direction a negative pitch.
    const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * Engine::Mathf::Rad2Deg;
    return Quaternion::Euler(pitch, yaw, 0.0f);
}

Vector3 TurnAboutUp(Vector3 v, float degrees) {
    return Quaternion::Euler(0.0f, degrees, 0.0f) * v;
}

}  // namespace Korvell::Games::Pool::Gameplay::CueMath
