#pragma once

// View-internal: the pictures behind sprite names, drawn from shapes (no image files).
// A sprite is drawn in a frame whose local square [-0.5, 0.5]² is the sprite's rectangle,
// y up.

#include <string>

#include "engine/math/Color.h"
#include "engine/view/detail/Painter.h"

namespace Korvell::View::detail {

class SpriteArt {
  public:
    // Known names: "LudoBoard" (the classic 15 × 15 board: blue bottom left, red top left,
    // green top right, yellow bottom right), "LudoCell", "LudoYardSpot", "LudoHighlight" (a tappable cell's
    // ring), "Pawn<Colour>" (Blue, Red, Green, Yellow), "Dice1".."Dice6", "DiceRoll" (a die in mid-roll), "LoaderImage" and
    // "LoaderImage_9Ball" (the loading spinner), "Circle", "Star". The board and the pawns also come in
    // the table's themes: "LudoBoard_royal", "PawnBlue_ocean" and so on (royal, ocean, forest). `tint`
    // multiplies the picture (white keeps it). Returns false for an unknown name (nothing drawn).
    static bool Draw(Painter& painter, const std::string& sprite, const Frame& frame, Engine::Color tint);
    static bool IsKnown(const std::string& sprite);

    static Engine::Color LudoColour(int colourIndex);  // blue, red, green, yellow
};

}  // namespace Korvell::View::detail
