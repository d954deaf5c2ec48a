/*
 * Keeps the fill amount within 0..1; NaN and infinity both become 0.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Korvell::Engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isfinite(amount) ? Mathf::Clamp01(amount) : 0.0f;
}

}  // namespace Korvell::Engine
