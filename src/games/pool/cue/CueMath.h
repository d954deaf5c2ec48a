#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Korvell::Games::Pool::Gameplay::CueMath {

// Each component × 10000, rounded to the nearest integer (halves to even), ÷ 10000.
float Round4(float value);
Engine::Vector3 Round4(Engine::Vector3 v);
// The normalised linear interpolation from a to b (along the shorter way), t clamped to 0..1.
Engine::Quaternion NLerp(Engine::Quaternion a, Engine::Quaternion b, float t);
// The rotation that looks along `direction` with up (0, 1, 0).
Engine::Quaternion LookRotation(Engine::Vector3 direction);
// `v` turned by `degrees` about the vertical axis.
Engine::Vector3 TurnAboutUp(Engine::Vector3 v, float degrees);

}  // namespace Korvell::Games::Pool::Gameplay::CueMath
