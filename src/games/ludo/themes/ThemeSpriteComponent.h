#pragma once

#include <string>
#include <vector>

#include "games/ludo/themes/ThemeComponentBase.h"

namespace Korvell::Games::Ludo::Themes {

struct ThemeSpriteEntity {
    std::string identifier;
    std::string entitySprite;
};

// The sprite of the object's world sprite renderer per theme.
class ThemeSpriteComponent : public ThemeComponentBase {
  public:
    std::vector<ThemeSpriteEntity> entityList;
    void OnThemeChanged(const std::string& themeIdentifier) override;
};

}  // namespace Korvell::Games::Ludo::Themes
