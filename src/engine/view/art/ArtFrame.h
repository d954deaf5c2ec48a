#pragma once

#include "engine/math/Vector2.h"

namespace Korvell::View {

// An affine frame from a picture's local units to target pixels: p = origin + x·ux + y·uy.
// A sprite is drawn in the frame whose local square [-0.5, 0.5]² is the sprite's
// rectangle, y up.
struct ArtFrame {
    Engine::Vector2 origin;
    Engine::Vector2 ux{1, 0};
    Engine::Vector2 uy{0, 1};

    Engine::Vector2 Map(Engine::Vector2 local) const {
        return {origin.x + ux.x * local.x + uy.x * local.y, origin.y + ux.y * local.x + uy.y * local.y};
    }
    // The frame of a sub-rectangle centred at `centre` scaled by `scale` (local units).
    ArtFrame Sub(Engine::Vector2 centre, float scale) const {
        return {Map(centre), {ux.x * scale, ux.y * scale}, {uy.x * scale, uy.y * scale}};
    }
    // Target pixels per local unit (the larger axis).
    float PixelsPerUnit() const;
};

}  // namespace Korvell::View
