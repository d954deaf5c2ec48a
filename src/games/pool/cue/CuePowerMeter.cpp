/*
 * Turns a drag on the meter into a power from 0 to 1 and reports it through two events, one during
 * the pull and one on release. The handle's local z is the source of the power, and each gesture
 * or change of activation ends with the handle back at the position stored in Awake.
 */
#include "games/pool/cue/CuePowerMeter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Korvell::Games::Pool::Gameplay {

using Engine::Vector3;

void CuePowerMeter::Awake() {
    if (cueSprite) {
        initialCuePos = cueSprite->localPosition;
    }
    DeactivateInput();
}

void CuePowerMeter::SetInput(bool active) {
    _isDragging = false;
    power = 0.0f;
    // Listeners get a release of 0 on activation as well as deactivation, before IsInputActive
    // changes, so they must treat 0 as no shot.
    OnPowerMeterReleased.Invoke(0.0f);
    if (cueSprite) {
        cueSprite->localPosition = initialCuePos;
    }
    IsInputActive = active;
    gameObject().SetActive(active);
}

void CuePowerMeter::ActivateInput() {
    SetInput(true);
}

void CuePowerMeter::DeactivateInput() {
    SetInput(false);
}

bool CuePowerMeter::Contains(Vector3 p) const {
    const Vector3 c = transform().position();
    return gameObject().activeInHierarchy() && std::abs(p.x - c.x) <= halfSize.x && std::abs(p.z - c.z) <= halfSize.z;
}

// With the default range of 3 to -3, a handle at z = 0 gives 3 / 6 = 0.5. The two ends must
// differ, or this divides by zero.
float CuePowerMeter::PowerOf(float z) const {
    return std::abs(z - maxZpos) / std::abs(maxZpos - minZpos);
}

void CuePowerMeter::PointerDown(Vector3 worldPoint) {
    if (!IsInputActive) {
        return;
    }
    _isDragging = true;
    lastMousePos = worldPoint;
}

void CuePowerMeter::PointerDrag(Vector3 worldPoint) {
    if (!_isDragging || cueSprite == nullptr) {
        return;
    }
    const float lo = std::min(minZpos, maxZpos);
    const float hi = std::max(minZpos, maxZpos);
    Vector3 local = cueSprite->localPosition;
    // Moves by the finger's change since the last event, so the handle does not jump to the
    // touched point.
    local.z = std::clamp(local.z + (worldPoint.z - lastMousePos.z), lo, hi);
    cueSprite->localPosition = local;
    lastMousePos = worldPoint;
    power = PowerOf(local.z);
    OnPowerMeterDrag.Invoke(power);
}

void CuePowerMeter::PointerUp() {
    if (!_isDragging) {
        return;
    }
    // Cleared before the event, because a listener may deactivate the meter from inside it. The
    // power is passed on before the handle returns to rest.
    _isDragging = false;
    power = cueSprite ? PowerOf(cueSprite->localPosition.z) : 0.0f;
    OnPowerMeterReleased.Invoke(power);
    if (cueSprite) {
        cueSprite->localPosition = initialCuePos;
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
