/*
 * Puts the picked theme entry's sprite on the object's UI Image.
 */
#include "games/ludo/themes/ThemeUIImageComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Korvell::Games::Ludo::Themes {

void ThemeUIImageComponent::OnThemeChanged(const std::string& themeIdentifier) {
    if (entityList.empty()) {
        return;
    }
    auto* image = GetComponent<Engine::Image>();
    if (image == nullptr) {
        WarnNoTarget();
        return;
    }
    // A null pick leaves the image's present sprite in place; no warning is logged here.
    if (const ThemeUIImageEntity* e = Pick(entityList, themeIdentifier)) {
        image->sprite = e->entitySprite;
    }
}

}  // namespace Korvell::Games::Ludo::Themes
