/*
 * Fades a footprint's two colours together and destroys its object once the print colour is gone.
 */
#include "games/ludo/board/PawnPrint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "games/ludo/board/BoardIndexProvider.h"

namespace Korvell::Games::Ludo {

void PawnPrint::SetPrint(PawnType pawnType) {
    const Engine::Color c = BoardIndexProvider::GetColor(pawnType);
    printColor = c.WithAlpha(0.75f);
    rippleColor = c.WithAlpha(1.0f);
}

void PawnPrint::Update() {
    if (printColor.a <= 0.0f) {
        return;
    }
    // At the default rate the print's 0.75 alpha lasts 0.75 s; the ripple still has 0.25 left when
    // the object is destroyed.
    const float loss = transparancyDecreaseBy * Engine::Time::deltaTime();
    printColor.a = std::max(0.0f, printColor.a - loss);
    rippleColor.a = std::max(0.0f, rippleColor.a - loss);
    if (printColor.a <= 0.0f) {
        Engine::GameObject::Destroy(&gameObject());
    }
}

}  // namespace Korvell::Games::Ludo
