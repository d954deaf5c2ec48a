/*
 * Builds the sprite names and colours of the themes and attaches them to scene objects as theme
 * components. Identifiers drives the entry lists: a theme added there gets board and pawn entries
 * by the naming rule alone, but needs its own branch in ScreenColour to differ from the default
 * colours. The three functions that attach a component keep one order: add it, fill its entries,
 * then apply the current theme.
 */
#include "games/ludo/themes/LudoThemeCatalogue.h"

#include "engine/core/GameObject.h"
#include "games/ludo/themes/ThemeColorComponent.h"
#include "games/ludo/themes/ThemeManager.h"
#include "games/ludo/themes/ThemePawnComponent.h"
#include "games/ludo/themes/ThemeSpriteComponent.h"

namespace Korvell::Games::Ludo::Themes {
namespace {

// "LudoBoard" with "royal" gives "LudoBoard_royal", and with "default" stays "LudoBoard". The
// comparison is case-sensitive, so identifiers must be spelled as in Identifiers.
std::string Themed(const std::string& sprite, const std::string& themeIdentifier) {
    return themeIdentifier == "default" ? sprite : sprite + "_" + themeIdentifier;
}

}  // namespace

const std::vector<std::string>& LudoThemeCatalogue::Identifiers() {
    static const std::vector<std::string> ids{"default", "royal", "ocean", "forest"};
    return ids;
}

std::string LudoThemeCatalogue::BoardSprite(const std::string& themeIdentifier) {
    return Themed("LudoBoard", themeIdentifier);
}

std::vector<std::string> LudoThemeCatalogue::PawnSprites(const std::string& themeIdentifier) {
    std::vector<std::string> sprites;
    // Index 0 is blue and index 3 yellow in every theme, so a colour keeps its index when the
    // theme changes.
    for (const char* colour : {"PawnBlue", "PawnRed", "PawnGreen", "PawnYellow"}) {
        sprites.push_back(Themed(colour, themeIdentifier));
    }
    return sprites;
}

Engine::Color LudoThemeCatalogue::ScreenColour(const std::string& themeIdentifier, ScreenPart part) {
    using Engine::Color;
    const bool button = part == ScreenPart::Button;
    if (themeIdentifier == "royal") {
        return button ? Color::FromBytes(104, 56, 136) : Color::FromBytes(52, 24, 72, 235);
    }
    if (themeIdentifier == "ocean") {
        return button ? Color::FromBytes(30, 96, 136) : Color::FromBytes(12, 44, 70, 235);
    }
    if (themeIdentifier == "forest") {
        return button ? Color::FromBytes(58, 104, 58) : Color::FromBytes(28, 48, 30, 235);
    }
    // "default" and any identifier without a branch end here. As in the branches above, the
    // frame's alpha is 235 of 255, about 92 percent opaque.
    return button ? Color::FromBytes(58, 70, 100) : Color::FromBytes(24, 30, 46, 235);
}

void LudoThemeCatalogue::ThemeBoard(Engine::GameObject& board) {
    auto* component = board.AddComponent<ThemeSpriteComponent>();
    for (const std::string& id : Identifiers()) {
        component->entityList.push_back({id, BoardSprite(id)});
    }
    // The entries arrive after the component was enabled: apply the current theme now.
    component->OnThemeChanged(ThemeManager::_currentThemeIdentifier());
}

void LudoThemeCatalogue::ThemePawn(Engine::GameObject& pawn) {
    auto* component = pawn.AddComponent<ThemePawnComponent>();
    for (const std::string& id : Identifiers()) {
        component->entityList.push_back({id, PawnSprites(id)});
    }
    component->OnThemeChanged(ThemeManager::_currentThemeIdentifier());
}

void LudoThemeCatalogue::ThemeScreenPart(Engine::GameObject& object, ScreenPart part) {
    auto* component = object.AddComponent<ThemeColorComponent>();
    for (const std::string& id : Identifiers()) {
        component->entityList.push_back({id, ScreenColour(id, part)});
    }
    // On an empty list OnThemeChanged returns at once, so the entries take effect only through a
    // call made after the loop.
    component->OnThemeChanged(ThemeManager::_currentThemeIdentifier());
}

}  // namespace Korvell::Games::Ludo::Themes
