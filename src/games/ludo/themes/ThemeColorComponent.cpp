/*
 * Colours the object's UI graphic from the entry picked for the theme.
 */
#include "games/ludo/themes/ThemeColorComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Korvell::Games::Ludo::Themes {

void ThemeColorComponent::OnThemeChanged(const std::string& themeIdentifier) {
    // Tested before the graphic is looked up, so a component not yet filled logs no warning.
    if (entityList.empty()) {
        return;
    }
    auto* graphic = GetComponent<Engine::Graphic>();
    if (graphic == nullptr) {
        WarnNoTarget();
        return;
    }
    // With neither a match nor a "default" entry the graphic keeps its colour.
    if (const ThemeColorEntity* e = Pick(entityList, themeIdentifier)) {
        graphic->color = e->entityColor;
    }
}

}  // namespace Korvell::Games::Ludo::Themes
