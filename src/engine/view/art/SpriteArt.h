#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/view/art/ArtFrame.h"

namespace Korvell::View {

class ShapeCanvas;

// A game's pictures behind sprite names, drawn from shapes (no image files), and the
// order of its sorting layers. A game fills one and installs it with GameArt::Use; the
// view asks it before its own generic shapes. Main thread, during a frame's render.
class SpriteArt {
  public:
    virtual ~SpriteArt() = default;

    virtual bool Knows(std::string_view sprite) const = 0;
    // Draws `sprite` in `frame` (its local square [-0.5, 0.5]² is the sprite's rectangle,
    // y up); `tint` multiplies the picture (white keeps it). False for a name it does not
    // know (nothing drawn).
    virtual bool Draw(ShapeCanvas& canvas, std::string_view sprite, const ArtFrame& frame,
                      Engine::Color tint) const = 0;
    // Whether a UI image of the sprite keeps a square inside its rectangle.
    virtual bool KeepsSquare(std::string_view sprite) const {
        static_cast<void>(sprite);
        return false;
    }
    // The sorting layers from the bottom up; "Default" should be among them (a sprite on a
    // layer not listed sits just above "Default").
    virtual std::vector<std::string> SortingLayers() const { return {"Default"}; }
};

}  // namespace Korvell::View
