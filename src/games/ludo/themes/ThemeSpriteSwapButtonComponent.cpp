/*
 * Gives a themed button its normal face on the Image and its other faces on a ButtonSpriteState,
 * which it adds on demand.
 */
#include "games/ludo/themes/ThemeSpriteSwapButtonComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "games/ludo/themes/ButtonSpriteState.h"

namespace Korvell::Games::Ludo::Themes {

void ThemeSpriteSwapButtonComponent::OnThemeChanged(const std::string& themeIdentifier) {
    if (entityList.empty()) {
        return;
    }
    auto* image = GetComponent<Engine::Image>();
    // Both components are required, though only the image is written to.
    if (GetComponent<Engine::Button>() == nullptr || image == nullptr) {
        WarnNoTarget();
        return;
    }
    const ThemeSpriteSwapButtonEntity* e = Pick(entityList, themeIdentifier);
    if (e == nullptr) {
        return;
    }
    // Looked up after the pick, so a theme without an entry adds no component. Later theme changes
    // reuse the state added here.
    auto* state = GetComponent<ButtonSpriteState>();
    if (state == nullptr) {
        state = gameObject().AddComponent<ButtonSpriteState>();
    }
    image->sprite = e->normalSprite;
    state->highlightedSprite = e->pressedSprite;
    state->pressedSprite = e->pressedSprite;
    state->selectedSprite = e->pressedSprite;
    state->disabledSprite = e->disabledSprite;
}

}  // namespace Korvell::Games::Ludo::Themes
