#pragma once

#include <memory>

#include "engine/view/art/SpriteArt.h"

namespace Korvell::Games::Carrom {

// Carrom's art for the view: so far only its sorting layers, bottom up: Background (the
// frame), Board (surface, markings, pockets), Default, Pawns (coins, striker, slider),
// Foreground (the aim arrow). Its pictures are the generic shapes and plain rectangles.
class CarromSpriteArt : public View::SpriteArt {
  public:
    static std::shared_ptr<const CarromSpriteArt> Shared();

    bool Knows(std::string_view sprite) const override;
    bool Draw(View::ShapeCanvas& canvas, std::string_view sprite, const View::ArtFrame& frame,
              Engine::Color tint) const override;
    std::vector<std::string> SortingLayers() const override;
};

}  // namespace Korvell::Games::Carrom
