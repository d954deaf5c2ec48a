#pragma once

#include <string>
#include <vector>

#include "games/ludo/themes/ThemeComponentBase.h"

namespace Korvell::Games::Ludo::Themes {

struct ThemeUIImageEntity {
    std::string identifier;
    std::string entitySprite;
};

// The sprite of the object's UI image per theme.
class ThemeUIImageComponent : public ThemeComponentBase {
  public:
    std::vector<ThemeUIImageEntity> entityList;
    void OnThemeChanged(const std::string& themeIdentifier) override;
};

}  // namespace Korvell::Games::Ludo::Themes
