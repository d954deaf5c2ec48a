#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/view/art/ArtFrame.h"

namespace Korvell::View {
class ShapeCanvas;
}

namespace Korvell::Games::Pool {

// The cue's pictures, each filling its sprite's rectangle (y up is world z on the table):
// "CueStick" (butt at −x, tip at +x, towards the cue ball), "PowerMeterBar" (green at the
// top, where the pull starts, to red at the bottom), "PowerMeterHandle", "PrecisionWheel"
// (a ribbed roller, lit in the middle), "PrecisionWheelTile" (its ridges, which scroll), "PoolWheelRidge" (one ridge),
// "PoolSpinDisc" (the open spin disc: a cue ball with a cross and the spin limit),
// "PoolSpinButton" (the same, small), "PoolSpinMarker" (the red spin point),
// "PoolGhostBall" and "PoolGhostBallInvalid" (the ghost ball's outline, white or red with
// a cross).
class PoolCuePicture {
  public:
    static bool Knows(std::string_view sprite);
    static bool Draw(View::ShapeCanvas& canvas, std::string_view sprite, const View::ArtFrame& frame,
                     Engine::Color tint);
};

}  // namespace Korvell::Games::Pool
