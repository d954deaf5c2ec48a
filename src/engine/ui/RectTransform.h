#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Korvell::Engine {

// The rectangle of a UI element inside its parent's rectangle (the nearest parent with a
// RectTransform, or the screen under a Canvas / at the root). Anchors are fractions of
// the parent rectangle; offsets are pixels added to the anchored corners:
//   xMin = parent.xMin + anchorMin.x × parent.width + offsetMin.x   (same for y, and max)
// The object's Transform position, rotation and scale do not affect UI rectangles.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 offsetMin{-50.0f, -50.0f};
    Vector2 offsetMax{50.0f, 50.0f};
    Vector2 pivot{0.5f, 0.5f};

    // Fills the parent (anchors 0..1, no offsets), optionally inset by `margin` pixels.
    void Stretch(float margin = 0.0f);
    // Fixed size at an anchor point: the pivot sits at `anchoredPosition` from it.
    void Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size);

    // offsetMax - offsetMin (the size when both anchors coincide).
    Vector2 sizeDelta() const { return offsetMax - offsetMin; }
    void SetSizeDelta(Vector2 size);
    // The pivot's position relative to the anchors' reference point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // The rectangle in screen pixels.
    Rect ScreenRect() const;
    // The parent rectangle this one is laid out in.
    Rect ParentScreenRect() const;
};

}  // namespace Korvell::Engine
