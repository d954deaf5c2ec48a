#pragma once

#include "engine/math/Color.h"
#include "engine/view/art/ArtFrame.h"

namespace Korvell::View {
class ShapeCanvas;
}

namespace Korvell::Games::Pool {

// A pool ball seen from above, filling its sprite's square: the cue ball plain white;
// solids 1–7 and the 8 in their colour, stripes 9–15 white with a band of their colour
// (the colour of the number less 8); every numbered ball with its number on a small white
// disc in the middle. A soft rim and a highlight give it some roundness.
class PoolBallPicture {
  public:
    // The standard colours: 1 yellow, 2 blue, 3 red, 4 purple, 5 orange, 6 green,
    // 7 maroon, 8 black; 9–15 repeat 1–7; 0 (the cue ball) white.
    static Engine::Color ColourOf(int number);
    static bool IsStripe(int number) { return number >= 9 && number <= 15; }

    // number 0 is the cue ball; 1..15 the object balls.
    static void Draw(View::ShapeCanvas& canvas, const View::ArtFrame& frame, int number, Engine::Color tint);
};

}  // namespace Korvell::Games::Pool
