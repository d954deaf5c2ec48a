#pragma once

#include "engine/core/Component.h"

namespace Korvell::Engine {

// The root of a UI tree: its rect is the whole screen in pixels. Canvases with a higher
// sortingOrder draw (and take pointer events) above lower ones.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
};

}  // namespace Korvell::Engine
