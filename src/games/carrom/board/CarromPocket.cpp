/*
 * Catches solid pieces inside the pocket's trigger area and passes each to its own HandlePocketed,
 * then vibrates. Turning the collider into a trigger marks the piece as handled, so later steps
 * skip it.
 */
#include "games/carrom/board/CarromPocket.h"

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "games/carrom/board/CarromCoin.h"
#include "games/carrom/board/CarromEffects.h"
#include "games/carrom/striker/CarromStriker.h"

namespace Korvell::Games::Carrom {

using Common::Debugger::Debug;

void CarromPocket::Awake() {
    if (Engine::GameObject* p = gameObject().FindChild("point")) {
        point_ = &p->transform();
    }
}

void CarromPocket::Start() {
    // Only logged: without the point a coin is still taken off the board, but does not glide to
    // the pocket.
    if (point_ == nullptr) {
        Debug::LogError("Child transform named point not found.");
    }
}

void CarromPocket::OnTriggerStay2D(Engine::Physics2D::Collider2D& other) {
    if (other.IsTrigger() || other.gameObject == nullptr) {
        return;
    }
    if (auto* coin = other.gameObject->GetComponent<CarromCoin>()) {
        // Set before the hand-over, so this callback ignores the piece on following steps even
        // though it still lies inside.
        other.SetTrigger(true);
        coin->HandlePocketed(*this);
        if (effects != nullptr) {
            effects->Vibrate(VibrationStrength::Low);
        }
    } else if (auto* striker = other.gameObject->GetComponent<CarromStriker>()) {
        other.SetTrigger(true);
        striker->HandlePocketed(*this);
        if (effects != nullptr) {
            effects->Vibrate(VibrationStrength::High);
        }
    }
}

}  // namespace Korvell::Games::Carrom
