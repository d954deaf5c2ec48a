#pragma once

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/view/art/ArtFrame.h"

namespace Korvell::Games::Pool {

// A sprite's frame in units of the same length on both axes: one unit is the sprite's
// height, so a picture of a long thin sprite (the cue, the power meter) keeps round
// corners and circles round. `half` is the sprite's half size in those units (0.5 high).
struct PoolPictureFrame {
    View::ArtFrame frame;
    Engine::Vector2 half;

    static PoolPictureFrame Of(const View::ArtFrame& f) {
        const float w = std::hypot(f.ux.x, f.ux.y);
        const float h = std::hypot(f.uy.x, f.uy.y);
        if (w <= 0.0f || h <= 0.0f) {
            return {f, {0.5f, 0.5f}};
        }
        const float k = h / w;
        return {{f.origin, {f.ux.x * k, f.ux.y * k}, f.uy}, {0.5f * w / h, 0.5f}};
    }
    // The frame scaled so that one unit is `size` of the sprite's local units per axis:
    // a picture drawn in world units on a sprite `size` world units large.
    static View::ArtFrame InUnits(const View::ArtFrame& f, Engine::Vector2 size) {
        return {f.origin, {f.ux.x / size.x, f.ux.y / size.x}, {f.uy.x / size.y, f.uy.y / size.y}};
    }
};

}  // namespace Korvell::Games::Pool
