#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class Image;
}

namespace Korvell::Games::Ludo {

// The network bars: one image per strength 0..4, exactly one shown. Main thread.
class NetworkIndicator : public Engine::Component {
  public:
    std::vector<Engine::Image*> networkStrengthImages;  // strength 0..4
    int lastSetIndex = -1;

    // Limits `strength` to 0..4; unless it is the one shown, shows only that bar image.
    void UpdateStrength(int strength);
};

}  // namespace Korvell::Games::Ludo
