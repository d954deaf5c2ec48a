#pragma once

#include <string>
#include <vector>

#include "games/ludo/themes/IThemedPawn.h"
#include "games/ludo/themes/ThemeComponentBase.h"

namespace Korvell::Games::Ludo::Themes {

struct ThemePawnEntity {
    std::string identifier;
    std::vector<std::string> entitySprites;  // one per colour, in colour order
};

// A pawn's sprite set per theme. `pawn` is the pawn to re-skin; when unset, a board
// Pawn on the same object is used.
class ThemePawnComponent : public ThemeComponentBase {
  public:
    std::vector<ThemePawnEntity> entityList;
    IThemedPawn* pawn = nullptr;
    void OnThemeChanged(const std::string& themeIdentifier) override;
};

}  // namespace Korvell::Games::Ludo::Themes
