#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Pool {

// The signal bars: one picture per strength 0 to 4, exactly one shown. Main thread.
class NetworkIndicator : public Engine::Component {
  public:
    std::vector<Engine::GameObject*> networkStrengthImages;
    int32_t lastSetIndex = -1;

    // Shows the picture of `currentPing` clamped to 0…4 (nothing changes when it is the
    // one shown).
    void UpdateStrength(int32_t currentPing);
    // The strength shown, or -1 before any.
    int32_t Shown() const { return lastSetIndex; }
};

}  // namespace Korvell::Games::Pool
