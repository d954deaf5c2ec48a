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
    // Every active and enabled graphic in the order the view draws them (bottom first):
    // by canvas sortingOrder, then depth first with later siblings above. Hit testing
    // uses the same order, reversed.
    static std::vector<Graphic*> GraphicsInDrawOrder();
};

}  // namespace Korvell::Engine
