#pragma once

#include <memory>

#include "engine/view/art/SpriteArt.h"

namespace Korvell::Games::Ludo {

// Ludo's pictures for the view, drawn from shapes: "LudoBoard" (the classic 15 × 15 board:
// blue bottom left, red top left, green top right, yellow bottom right), "LudoCell",
// "LudoYardSpot", "LudoHighlight" (a tappable cell's ring), "Pawn<Colour>" (Blue, Red,
// Green, Yellow), "Dice1".."Dice6" and "DiceRoll" (a die in mid-roll). The board and the
// pawns also come in the table's themes ("LudoBoard_royal", "PawnBlue_ocean"; royal, ocean,
// forest): the base picture in the theme's palette. Pawns and dice keep a square in UI
// images. Sorting layers, bottom up: Background, Board, Default, Pawns, Dice, Foreground.
class LudoSpriteArt : public View::SpriteArt {
  public:
    static std::shared_ptr<const LudoSpriteArt> Shared();

    bool Knows(std::string_view sprite) const override;
    bool Draw(View::ShapeCanvas& canvas, std::string_view sprite, const View::ArtFrame& frame,
              Engine::Color tint) const override;
    bool KeepsSquare(std::string_view sprite) const override;
    std::vector<std::string> SortingLayers() const override;
};

}  // namespace Korvell::Games::Ludo
