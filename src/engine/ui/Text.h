#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Korvell::Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A UI text label. Not a hit-test target unless raycastTarget is switched on.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace Korvell::Engine
