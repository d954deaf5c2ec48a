#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo::Themes {

// The parts of the table screen a theme recolours: the small buttons (exit, report,
// rules, settings, chat, scores) and the frames (match clock, prize section).
enum class ScreenPart { Button, Frame };

// The themes the table ships with and the sprite each themed object shows in each of
// them. "default" is always first; an object a theme does not re-skin keeps its
// default sprite. Sprite names of a theme other than "default" are the default name
// followed by "_" and the theme's identifier. Main thread.
class LudoThemeCatalogue {
  public:
    static const std::vector<std::string>& Identifiers();

    static std::string BoardSprite(const std::string& themeIdentifier);
    // One pawn sprite per colour, in colour order (blue, red, green, yellow).
    static std::vector<std::string> PawnSprites(const std::string& themeIdentifier);

    static Engine::Color ScreenColour(const std::string& themeIdentifier, ScreenPart part);

    // Puts a theme sprite component with every theme's board sprite on `board` (which
    // must carry the board's sprite renderer).
    static void ThemeBoard(Engine::GameObject& board);
    // Puts a theme pawn component with every theme's sprite set on a pawn's object.
    static void ThemePawn(Engine::GameObject& pawn);
    // Puts a theme colour component with every theme's colour for `part` on a screen
    // object with a UI graphic.
    static void ThemeScreenPart(Engine::GameObject& object, ScreenPart part);
};

}  // namespace Korvell::Games::Ludo::Themes
