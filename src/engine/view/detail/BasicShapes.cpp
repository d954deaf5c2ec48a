/*
 * Draws the generic pictures by name onto the canvas it is given. IsKnown and Draw each test the
 * names on their own, so a name added to one has to be added to the other.
 */
#include "engine/view/detail/BasicShapes.h"

#include <cmath>

#include "engine/view/art/ShapeCanvas.h"

namespace Korvell::View::detail {

bool BasicShapes::IsKnown(std::string_view sprite) {
    return sprite == "LoaderImage" || sprite == "LoaderImage_9Ball" || sprite == "Circle" || sprite == "Star";
}

bool BasicShapes::Draw(ShapeCanvas& canvas, std::string_view sprite, const ArtFrame& frame, Engine::Color tint) {
    if (sprite == "LoaderImage" || sprite == "LoaderImage_9Ball") {
        // A ring of dots fading towards the tail; the object's rotation turns it.
        constexpr int kDots = 12;
        for (int i = 0; i < kDots; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kDots;
            // The first dot gets 0.15 of the tint's alpha. Dividing by kDots - 1 instead of kDots
            // brings the last dot, i = 11, up to the full alpha.
            const float alpha = 0.15f + 0.85f * static_cast<float>(i) / (kDots - 1);
            canvas.FillCircle(frame, {0.38f * std::cos(a), 0.38f * std::sin(a)}, 0.07f,
                              tint.WithAlpha(tint.a * alpha));
        }
    } else if (sprite == "Circle") {
        canvas.FillCircle(frame, {0, 0}, 0.5f, tint);
    } else if (sprite == "Star") {
        canvas.FillStar(frame, {0, 0}, 0.5f, 0.2f, tint);
    } else {
        return false;
    }
    return true;
}

}  // namespace Korvell::View::detail
