/*
 * Re-skins a pawn when the theme changes, through the assigned pawn or else the Pawn on the same
 * object.
 */
#include "games/ludo/themes/ThemePawnComponent.h"

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "games/ludo/board/Pawn.h"

namespace Korvell::Games::Ludo::Themes {

void ThemePawnComponent::OnThemeChanged(const std::string& themeIdentifier) {
    if (entityList.empty()) {
        return;
    }
    // The component lookup runs only when no pawn is assigned, so an assigned one takes
    // precedence.
    Pawn* boardPawn = pawn == nullptr ? GetComponent<Pawn>() : nullptr;
    if (pawn == nullptr && boardPawn == nullptr) {
        Common::Debugger::Debug::LogWarning("No pawn found with name :: " + gameObject().name());
        return;
    }
    const ThemePawnEntity* e = Pick(entityList, themeIdentifier);
    // Without a picked entry the pawn keeps the sprites it has.
    if (e == nullptr) {
        return;
    }
    if (pawn != nullptr) {
        pawn->UpdatePawnSprites(e->entitySprites);
    } else {
        boardPawn->UpdatePawnSprites(e->entitySprites);
    }
}

}  // namespace Korvell::Games::Ludo::Themes
