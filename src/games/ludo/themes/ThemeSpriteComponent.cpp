/*
 * Puts the picked theme entry's sprite on the object's SpriteRenderer.
 */
#include "games/ludo/themes/ThemeSpriteComponent.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvell::Games::Ludo::Themes {

void ThemeSpriteComponent::OnThemeChanged(const std::string& themeIdentifier) {
    // An empty list ends here, before the renderer lookup, so an unconfigured component logs no
    // warning about a missing target.
    if (entityList.empty()) {
        return;
    }
    auto* renderer = GetComponent<Engine::SpriteRenderer>();
    if (renderer == nullptr) {
        WarnNoTarget();
        return;
    }
    if (const ThemeSpriteEntity* e = Pick(entityList, themeIdentifier)) {
        renderer->sprite = e->entitySprite;
    }
}

}  // namespace Korvell::Games::Ludo::Themes
