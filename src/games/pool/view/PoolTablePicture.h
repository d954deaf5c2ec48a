#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/view/art/ArtFrame.h"

namespace Korvell::View {
class ShapeCanvas;
}

namespace Korvell::Games::Pool {

// The table seen from above, drawn from PoolTableLayout in world units (x along the
// sprite, z up it): the wooden frame with its sights, the cloth bed, the six cushions
// with their noses cut back at the mouths, the six pockets, the head string with the
// head, centre and foot spots. The rack channel beside the right end is a sprite of its
// own (a trough in the frame's wood).
class PoolTablePicture {
  public:
    static constexpr Engine::Color kCloth = Engine::Color::FromBytes(26, 120, 66);
    static constexpr float kFrameWidth = 0.5f;  // wood beyond the cushions

    // The table sprite's size, centred on the world origin.
    static Engine::Vector2 TableSize();
    // The rack channel sprite's centre (x, z) and size, around the channel's walls.
    static Engine::Vector2 ChannelCentre();
    static Engine::Vector2 ChannelSize();

    static void DrawTable(View::ShapeCanvas& canvas, const View::ArtFrame& frame, Engine::Color tint);
    static void DrawChannel(View::ShapeCanvas& canvas, const View::ArtFrame& frame, Engine::Color tint);
};

}  // namespace Korvell::Games::Pool
