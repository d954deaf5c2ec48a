#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace Korvell::Engine {

class Graphic;

// UI hit testing over the active scene and the objects kept across loads.
class UIRaycaster {
  public:
    // The raycast-target graphics (active, enabled, under a Canvas or at the root) whose
    // screen rectangle contains the point, topmost first: higher canvas sortingOrder
    // first, then later in draw order (depth first, later siblings above earlier ones).
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    static bool IsPointerOverUI(Vector2 screenPoint);
};

}  // namespace Korvell::Engine
