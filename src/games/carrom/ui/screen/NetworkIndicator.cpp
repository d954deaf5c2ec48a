/*
 * Activates at most the one image that matches the clamped signal strength, and does no work when
 * the strength repeats.
 */
#include "games/carrom/ui/screen/NetworkIndicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Korvell::Games::Carrom {

void NetworkIndicator::SetNetworkIndicators(std::int32_t strength) {
    strength = std::clamp(strength, 0, 4);
    if (strength == lastSetIndex) {
        return;
    }
    lastSetIndex = strength;
    for (Engine::GameObject* image : networkStrengthImages) {
        if (image != nullptr) {
            image->SetActive(false);
        }
    }
    const auto index = static_cast<std::size_t>(strength);
    // With fewer than five images, a strength past the end of the list leaves them all off.
    if (index < networkStrengthImages.size() && networkStrengthImages[index] != nullptr) {
        networkStrengthImages[index]->SetActive(true);
    }
}

}  // namespace Korvell::Games::Carrom
