/*
 * Switches between scene objects so that the picked entry's object is the one shown.
 */
#include "games/ludo/themes/ThemeComponent.h"

namespace Korvell::Games::Ludo::Themes {

void ThemeComponent::OnThemeChanged(const std::string& themeIdentifier) {
    if (entityList.empty()) {
        return;
    }
    // Picked before anything is hidden, so without a usable entry the objects stay as they are.
    const ThemeEntity* chosen = Pick(entityList, themeIdentifier);
    if (chosen == nullptr) {
        return;
    }
    for (const ThemeEntity& e : entityList) {
        if (e.entity != nullptr && &e != chosen) {
            e.entity->SetActive(false);
        }
    }
    // Activated last: an object listed under two entries may have been hidden by the loop and must
    // end up visible.
    if (chosen->entity != nullptr) {
        chosen->entity->SetActive(true);
    }
}

}  // namespace Korvell::Games::Ludo::Themes
