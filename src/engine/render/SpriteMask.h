#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Korvell::Engine {

// Limits where masked sprites show (a selection ring). With a custom range, it masks
// only sprites whose sorting order lies in (backSortingOrder, frontSortingOrder].
class SpriteMask : public Component {
  public:
    std::string sprite;
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;
};

}  // namespace Korvell::Engine
