/*
 * Runs the spin widget as a two-touch cycle. The first press and release on the button opens the
 * disc; the next press starts handling, its drags move the spin point, and its release closes the
 * disc. The chosen spin outlives the closing, until SetInput clears it.
 */
#include "games/pool/cue/SpinController.h"

#include "engine/core/GameObject.h"

namespace Korvell::Games::Pool::Gameplay {

using Engine::Vector3;

void SpinController::Awake() {
    if (inputCollider) {
        inputCollider->SetActive(false);
    }
}

void SpinController::SetInput(bool active) {
    IsInputActive = active;
    if (isActive || isHandlingInput) {
        HideInput();
    }
    // Switching input either on or off puts the spin back to zero and both markers at their
    // centres.
    SetSpinData({});
}

void SpinController::ActivateInput() {
    SetInput(true);
}

void SpinController::DeactivateInput() {
    SetInput(false);
}

void SpinController::SetSpinData(Vector3 pos) {
    spin = pos;
    const Vector3 local = pos * 10.0f;
    if (spinCircle) {
        spinCircle->localPosition = local;
    }
    if (spinCircle1) {
        spinCircle1->localPosition = local;
    }
}

void SpinController::ShowInput() {
    if (inputCollider) {
        inputCollider->SetActive(true);
    }
}

void SpinController::HideInput() {
    if (inputCollider) {
        inputCollider->SetActive(false);
    }
    isActive = false;
    isHandlingInput = false;
}

bool SpinController::Contains(Vector3 p) const {
    if (!IsInputActive) {
        return false;
    }
    if (isActive) {
        return true;
    }
    const Vector3 c = transform().position();
    return Vector3{p.x - c.x, 0.0f, p.z - c.z}.magnitude() <= buttonRadius;
}

void SpinController::PointerDown(Vector3) {
    if (!IsInputActive) {
        return;
    }
    if (isActive) {
        isHandlingInput = true;
    } else {
        isActive = true;
        // The opening touch is not a handling one, so its drags leave the spin alone and its
        // release shows the disc instead of closing it.
        isHandlingInput = false;
    }
}

void SpinController::PointerDrag(Vector3 p) {
    if (!isHandlingInput) {
        return;
    }
    // World x and z become the marker's x and y. The point (3, 0, 4) has length 5, is cut to
    // (1.62, 2.16), and gives spin (0.162, 0.216).
    Vector3 q{p.x, p.z, 0.0f};
    if (q.magnitude() > kMaxRadius) {
        q = q.normalized() * kMaxRadius;
    }
    SetSpinData(q / 10.0f);
}

void SpinController::PointerUp() {
    if (!IsInputActive) {
        return;
    }
    if (!isActive || isHandlingInput) {
        HideInput();
    } else {
        ShowInput();
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
