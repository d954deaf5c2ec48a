#pragma once

// View-internal: the generic pictures every game may name ("Circle", "Star" and the
// loading spinners "LoaderImage" and "LoaderImage_9Ball", turned by their object's
// rotation). A game's own pictures come from its SpriteArt (GameArt).

#include <string_view>

#include "engine/math/Color.h"
#include "engine/view/art/ArtFrame.h"

namespace Korvell::View {
class ShapeCanvas;
}

namespace Korvell::View::detail {

class BasicShapes {
  public:
    // False for a name that is not one of the generic pictures (nothing drawn).
    static bool Draw(ShapeCanvas& canvas, std::string_view sprite, const ArtFrame& frame, Engine::Color tint);
    static bool IsKnown(std::string_view sprite);
};

}  // namespace Korvell::View::detail
