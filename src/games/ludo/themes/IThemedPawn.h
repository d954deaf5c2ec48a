#pragma once

#include <string>
#include <vector>

namespace Korvell::Games::Ludo::Themes {

// A pawn that can take a theme's sprite set (one sprite per colour). Main thread.
class IThemedPawn {
  public:
    virtual ~IThemedPawn() = default;
    virtual void UpdatePawnSprites(std::vector<std::string> sprites) = 0;
};

}  // namespace Korvell::Games::Ludo::Themes
