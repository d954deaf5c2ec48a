/*
 * Turns a strength number into one visible bar image and remembers the index, so a repeated
 * strength touches no objects.
 */
#include "games/ludo/ui/screen/NetworkIndicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Korvell::Games::Ludo {

void NetworkIndicator::UpdateStrength(int strength) {
    strength = std::clamp(strength, 0, 4);
    // The index starts at -1, outside the clamped range, so a first call with strength 0 still
    // gets through.
    if (strength == lastSetIndex) {
        return;
    }
    lastSetIndex = strength;
    for (Engine::Image* image : networkStrengthImages) {
        if (image != nullptr) {
            image->gameObject().SetActive(false);
        }
    }
    // A short list or null entry leaves every bar hidden.
    if (static_cast<std::size_t>(strength) < networkStrengthImages.size() &&
        networkStrengthImages[static_cast<std::size_t>(strength)] != nullptr) {
        networkStrengthImages[static_cast<std::size_t>(strength)]->gameObject().SetActive(true);
    }
}

}  // namespace Korvell::Games::Ludo
