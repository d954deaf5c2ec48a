#pragma once

#include <memory>

#include "engine/view/art/SpriteArt.h"

namespace Korvell::Games::Carrom {

// Carrom's art for the view: its sorting layers, bottom up: Background (the frame), Board
// (surface, markings, pockets), Default, Pawns (coins, striker, slider), Foreground (the
// aim arrow); the board's pieces are the generic shapes and plain rectangles. The table
// screen's own pictures are drawn here from shapes: the panels' coin colours and queen
// marker ("ui_carrom_puck_white", "ui_carrom_puck_black", "ui_carrom_queen"), the default
// avatar, the prize trophy, the win effect's frames ("ui_carrom_win_N") and the emoji
// faces ("emoji_<id>"), each kept square in its rectangle.
class CarromSpriteArt : public View::SpriteArt {
  public:
    static std::shared_ptr<const CarromSpriteArt> Shared();

    bool Knows(std::string_view sprite) const override;
    bool Draw(View::ShapeCanvas& canvas, std::string_view sprite, const View::ArtFrame& frame,
              Engine::Color tint) const override;
    bool KeepsSquare(std::string_view sprite) const override;
    std::vector<std::string> SortingLayers() const override;
};

}  // namespace Korvell::Games::Carrom
