#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "games/ludo/themes/ThemeComponentBase.h"

namespace Korvell::Games::Ludo::Themes {

// One of several scene objects shown per theme.
struct ThemeEntity {
    std::string identifier;
    Engine::GameObject* entity = nullptr;
};

// Shows the chosen theme's object and hides every other entry's object.
class ThemeComponent : public ThemeComponentBase {
  public:
    std::vector<ThemeEntity> entityList;
    void OnThemeChanged(const std::string& themeIdentifier) override;
};

}  // namespace Korvell::Games::Ludo::Themes
