#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Korvell::Engine {
class Image;
class LayoutGroup;
class RectTransform;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo::UI {

// A bubble with a sprite and a text placed at a screen point and kept inside the screen
// (the pawn-choice panel, the score badges). The bubble's rectangle is anchored at the
// lower-left corner of its parent, which fills the screen. Main thread.
class SelectPawn : public Engine::Component {
  public:
    Engine::RectTransform* ToastRect = nullptr;
    Engine::RectTransform* canvasRect = nullptr;
    Engine::Text* textMessage = nullptr;
    Engine::LayoutGroup* parentFitter = nullptr;
    Engine::Image* image = nullptr;
    Engine::Vector3 position;
    float offset = 0.0f;

    // Sets sprite and text, switches the layout fitter off and on again after one frame,
    // and places the bubble at `screenPoint` after another frame.
    void SetMessageAndPosition(Engine::RectTransform* canvas, Engine::Vector3 screenPoint,
                               const std::string& message, float edgeOffset, const std::string& sprite);
    // Image and text alpha 1 (shown) or 0.
    void setVisible(bool visible);
    // Places the bubble at once (what the delayed step does).
    void PlaceNow();

    // A point moved inside a `screen`-sized area so that a bubble of half size `half`
    // around it does not cross an edge: a point in the right (upper) half that would
    // cross goes to screen − (half + offset), one in the left (lower) half closer than
    // half to the edge goes to half + offset.
    static Engine::Vector2 KeepOnScreen(Engine::Vector2 point, Engine::Vector2 half, float offset,
                                        Engine::Vector2 screen);
    // Pixels per canvas unit of `canvas` (1 for a canvas laid out in screen pixels).
    static float CanvasScale(const Engine::RectTransform* canvas);

  private:
    Engine::Routine Place();
};

}  // namespace Korvell::Games::Ludo::UI
