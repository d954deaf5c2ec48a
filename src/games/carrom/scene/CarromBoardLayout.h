#pragma once

namespace Korvell::Games::Carrom {

// The board's geometry in world units, centred on the origin, Bottom side at −y.
struct CarromBoardLayout {
    static constexpr float kHalf = 3.0f;            // half the playing surface; the rails run here
    static constexpr float kFrame = 0.35f;          // wooden frame outside the rails
    static constexpr float kPocketRadius = 0.24f;
    static constexpr float kPocketInset = 0.22f;    // pocket centre from each rail
    static constexpr float kCoinRadius = 0.15f;
    static constexpr float kStrikerRadius = 0.2f;
    static constexpr float kBaselineY = 2.3f;       // Bottom at −, Top at +
    static constexpr float kBaselineHalfLength = 1.9f;
    static constexpr float kSliderY = -3.65f;       // the slider runs below the board
    static constexpr float kInnerRing = 0.31f;      // coin rings around the queen
    static constexpr float kOuterRing = 0.62f;
    static constexpr float kSpawnRing = 0.45f;      // return spots around the centre
};

}  // namespace Korvell::Games::Carrom
