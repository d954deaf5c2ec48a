#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Korvell::Engine {

class RectTransform;

// A visible UI element (image, text). The element's rectangle is its object's
// RectTransform (added on first use when missing). Only graphics with raycastTarget
// take part in UI hit testing; a disabled graphic neither draws nor is hit.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform();
    Rect ScreenRect();
};

}  // namespace Korvell::Engine
