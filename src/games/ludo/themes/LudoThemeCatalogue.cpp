#include "games/ludo/themes/LudoThemeCatalogue.h"

#include "engine/core/GameObject.h"
#include "games/ludo/themes/ThemeManager.h"
#include "games/ludo/themes/ThemePawnComponent.h"
#include "games/ludo/themes/ThemeSpriteComponent.h"

namespace Korvell::Games::Ludo::Themes {
namespace {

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
    for (const char* colour : {"PawnBlue", "PawnRed", "PawnGreen", "PawnYellow"}) {
        sprites.push_back(Themed(colour, themeIdentifier));
    }
    return sprites;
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

}  // namespace Korvell::Games::Ludo::Themes
