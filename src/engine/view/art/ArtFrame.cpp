/*
 * Measures a frame's scale as the length of its longer axis.
 */
#include "engine/view/art/ArtFrame.h"

#include <algorithm>
#include <cmath>

namespace Korvell::View {

float ArtFrame::PixelsPerUnit() const {
    return std::max(std::hypot(ux.x, ux.y), std::hypot(uy.x, uy.y));
}

}  // namespace Korvell::View
