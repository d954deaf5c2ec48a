#pragma once

#include <string>
#include <vector>

#include "games/ludo/themes/ThemeComponentBase.h"

namespace Korvell::Games::Ludo::Themes {

struct ThemeSpriteSwapButtonEntity {
    std::string identifier;
    std::string normalSprite;
    std::string pressedSprite;
    std::string disabledSprite;
};

// A button's faces per theme: its image takes normalSprite, its ButtonSpriteState takes
// pressedSprite for highlighted, pressed and selected and disabledSprite for disabled.
class ThemeSpriteSwapButtonComponent : public ThemeComponentBase {
  public:
    std::vector<ThemeSpriteSwapButtonEntity> entityList;
    void OnThemeChanged(const std::string& themeIdentifier) override;
};

}  // namespace Korvell::Games::Ludo::Themes
