#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Korvell::Games::Ludo::Themes {

// The faces a sprite-swap button shows in its other states (the image holds the normal
// face). Read by the view. Main thread.
class ButtonSpriteState : public Engine::Component {
  public:
    std::string highlightedSprite;
    std::string pressedSprite;
    std::string selectedSprite;
    std::string disabledSprite;
};

}  // namespace Korvell::Games::Ludo::Themes
