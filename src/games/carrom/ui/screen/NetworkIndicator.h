#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Carrom {

// The network bars: one object per strength 0..4, at most one shown. The last shown
// index starts at 0, so a first report of 0 changes nothing. Main thread.
class NetworkIndicator : public Engine::Component {
  public:
    std::vector<Engine::GameObject*> networkStrengthImages;  // strength 0..4
    std::int32_t lastSetIndex = 0;

    // Limits `strength` to 0..4; unless it is the one shown last, shows only its image.
    void SetNetworkIndicators(std::int32_t strength);
};

}  // namespace Korvell::Games::Carrom
