#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "games/ludo/themes/ThemeComponentBase.h"

namespace Korvell::Games::Ludo::Themes {

struct ThemeColorEntity {
    std::string identifier;
    Engine::Color entityColor;
};

// The colour of the object's UI graphic (image or text) per theme.
class ThemeColorComponent : public ThemeComponentBase {
  public:
    std::vector<ThemeColorEntity> entityList;
    void OnThemeChanged(const std::string& themeIdentifier) override;
};

}  // namespace Korvell::Games::Ludo::Themes
