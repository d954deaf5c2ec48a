/*
 * Switches the signal picture whose index equals the clamped strength on and the others off.
 */
#include "games/pool/ui/screen/NetworkIndicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Korvell::Games::Pool {

void NetworkIndicator::UpdateStrength(int32_t currentPing) {
    const int32_t n = std::clamp<int32_t>(currentPing, 0, 4);
    // The initial -1 lies outside 0 to 4, so the first call gets past this check.
    if (n == lastSetIndex) {
        return;
    }
    lastSetIndex = n;
    for (Engine::GameObject* image : networkStrengthImages) {
        if (image != nullptr) {
            image->SetActive(false);
        }
    }
    if (static_cast<std::size_t>(n) < networkStrengthImages.size() && networkStrengthImages[n] != nullptr) {
        networkStrengthImages[n]->SetActive(true);
    }
}

}  // namespace Korvell::Games::Pool
