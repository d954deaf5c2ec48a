#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/view/art/ArtFrame.h"

namespace Korvell::View {
class ShapeCanvas;
}

namespace Korvell::Games::Pool {

// The table screen's own pictures, each filling its sprite's rectangle:
// "PoolDefaultAvatar" (a head and shoulders on a round badge), "PoolSkipLit" and
// "PoolSkipUnlit" (a skip indicator, filled or hollow, in its image's colour) and
// "PoolBallHighlight" (a ring around a ball of the nine-ball row).
class PoolScreenPicture {
  public:
    static bool Knows(std::string_view sprite);
    static bool Draw(View::ShapeCanvas& canvas, std::string_view sprite, const View::ArtFrame& frame,
                     Engine::Color tint);
};

}  // namespace Korvell::Games::Pool
