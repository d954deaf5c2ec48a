/*
 * Turns a drag on the wheel into turn steps. PointerDown records the start point, each PointerDrag
 * scrolls both tiles, wraps them and raises OnWheelDrag with the scaled step, and PointerUp ends
 * the drag. Drags count only after a PointerDown accepted while input is active.
 */
#include "games/pool/cue/PrecisionWheel.h"

#include <cmath>
#include <string>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"

namespace Korvell::Games::Pool::Gameplay {

using Common::Debugger::Debug;
using Engine::Vector3;

void PrecisionWheel::ActivateInput() {
    IsInputActive = true;
    // A drag still held when input is switched on or off is dropped, so its next move is ignored
    // until a new PointerDown.
    _isDragging = false;
    Show();
}

void PrecisionWheel::DeactivateInput() {
    IsInputActive = false;
    _isDragging = false;
    Hide();
}

void PrecisionWheel::Show() {
    gameObject().SetActive(true);
}

void PrecisionWheel::Hide() {
    gameObject().SetActive(false);
}

bool PrecisionWheel::Contains(Vector3 p) const {
    const Vector3 c = transform().position();
    return IsInputActive && gameObject().activeInHierarchy() && std::abs(p.x - c.x) <= halfSize.x &&
           std::abs(p.z - c.z) <= halfSize.z;
}

void PrecisionWheel::PointerDown(Vector3 worldPoint) {
    if (!IsInputActive) {
        return;
    }
    Debug::Log(std::string("PrecisionWheel : OnMouseDown : isDragging : ") + (_isDragging ? "True" : "False") +
               " : " + std::to_string(worldPoint.x) + ", " + std::to_string(worldPoint.z));
    _isDragging = true;
    lastMousePos = worldPoint;
}

void PrecisionWheel::PointerDrag(Vector3 worldPoint) {
    if (!_isDragging) {
        return;
    }
    const float dz = worldPoint.z - lastMousePos.z;
    for (Engine::Transform* tile : wheelEmbossSpritesT) {
        if (tile) {
            tile->localPosition += Vector3{0.0f, 0.0f, dz};
        }
    }
    Wrap();
    // Moving the reference point on makes dz the step since the last event, not the distance from
    // the press.
    lastMousePos = worldPoint;
    OnWheelDrag.Invoke(dz * precisionMultiplier);
}

void PrecisionWheel::PointerUp() {
    _isDragging = false;
}

// At most one tile jumps per call, to r beyond the other. With r = 3 and tiles at 3.2 and 0.2, the
// first goes to 0.2 - 3 = -2.8.
void PrecisionWheel::Wrap() {
    Engine::Transform* t0 = wheelEmbossSpritesT[0];
    Engine::Transform* t1 = wheelEmbossSpritesT[1];
    if (t0 == nullptr || t1 == nullptr) {
        return;
    }
    const float r = resetZpostionForEmboss;
    if (t0->localPosition.z > r) {
        t0->localPosition = t1->localPosition + Vector3{0.0f, 0.0f, -r};
    } else if (t1->localPosition.z > r) {
        t1->localPosition = t0->localPosition + Vector3{0.0f, 0.0f, -r};
    } else if (t0->localPosition.z < -r) {
        t0->localPosition = t1->localPosition + Vector3{0.0f, 0.0f, r};
    } else if (t1->localPosition.z < -r) {
        t1->localPosition = t0->localPosition + Vector3{0.0f, 0.0f, r};
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
