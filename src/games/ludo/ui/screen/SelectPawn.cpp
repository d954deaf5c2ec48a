/*
 * Centres a bubble on a screen point and shifts it inwards where it would cross an edge.
 * SetMessageAndPosition stores the target, then starts Place on an active object or places at once
 * on an inactive one; both paths end in PlaceNow. PlaceNow calculates in screen pixels and
 * converts to canvas units last. It reads position, offset and canvasRect, so callers that use it
 * directly must set those first.
 */
#include "games/ludo/ui/screen/SelectPawn.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Korvell::Games::Ludo::UI {

Engine::Vector2 SelectPawn::KeepOnScreen(Engine::Vector2 point, Engine::Vector2 half, float offset,
                                         Engine::Vector2 screen) {
    // Handles one axis. With size 1000, half 100 and offset 10, 950 becomes 890 and 40 becomes
    // 110, while 895 stays, since its edge at 995 still fits. The offset affects only points that
    // have to move.
    auto axis = [offset](float p, float h, float size) {
        if (p > size / 2) {
            if (p + h > size) {
                return size - (h + offset);
            }
        } else if (p < h) {
            return h + offset;
        }
        return p;
    };
    return {axis(point.x, half.x, screen.x), axis(point.y, half.y, screen.y)};
}

float SelectPawn::CanvasScale(const Engine::RectTransform* canvas) {
    if (canvas == nullptr) {
        return 1.0f;
    }
    const float width = canvas->ScreenRect().width;
    const float screen = static_cast<float>(Engine::Platform::screen().width());
    // A 1080-pixel screen over a width of 540 gives 2. Falling back to 1 for an empty size keeps
    // the result above zero, which PlaceNow needs because it divides by it.
    return width > 0 && screen > 0 ? screen / width : 1.0f;
}

void SelectPawn::SetMessageAndPosition(Engine::RectTransform* canvas, Engine::Vector3 screenPoint,
                                       const std::string& message, float edgeOffset,
                                       const std::string& sprite) {
    canvasRect = canvas;
    position = screenPoint;
    offset = edgeOffset;
    if (image != nullptr) {
        image->sprite = sprite;
    }
    if (textMessage != nullptr) {
        textMessage->text = message;
    }
    if (parentFitter != nullptr) {
        parentFitter->SetEnabled(false);
    }
    if (gameObject().activeInHierarchy()) {
        StartRoutine(Place());
    } else {
        if (parentFitter != nullptr) {
            parentFitter->SetEnabled(true);
        }
        PlaceNow();
    }
}

// Position and offset are read only at the end, so if SetMessageAndPosition is called again during
// the wait, both routines place the bubble at the newest point.
Engine::Routine SelectPawn::Place() {
    co_await Engine::WaitForNextFrame{};
    if (parentFitter != nullptr) {
        parentFitter->SetEnabled(true);
        parentFitter->Rebuild();
    }
    co_await Engine::WaitForNextFrame{};
    PlaceNow();
}

void SelectPawn::PlaceNow() {
    Engine::RectTransform* rect =
        ToastRect != nullptr ? ToastRect : gameObject().GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const float scale = CanvasScale(canvasRect);
    // Half the bubble in screen pixels, the unit of the point: a width of 64 units at scale 2
    // gives 64 pixels.
    const Engine::Vector2 half{rect->sizeDelta().x * 0.5f * scale, rect->sizeDelta().y * 0.5f * scale};
    const Engine::Vector2 screen{static_cast<float>(Engine::Platform::screen().width()),
                                 static_cast<float>(Engine::Platform::screen().height())};
    const Engine::Vector2 at = KeepOnScreen({position.x, position.y}, half, offset, screen);
    // Read before the anchors change and written back after, so the bubble keeps its size under
    // the new anchors.
    const Engine::Vector2 size = rect->sizeDelta();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->SetSizeDelta(size);
    // Back to canvas units from the lower-left corner: pixel 300 at scale 2 becomes 150.
    rect->SetAnchoredPosition({at.x / scale, at.y / scale});
}

void SelectPawn::setVisible(bool visible) {
    const float alpha = visible ? 1.0f : 0.0f;
    if (image != nullptr) {
        image->color.a = alpha;
    }
    if (textMessage != nullptr) {
        textMessage->color.a = alpha;
    }
}

}  // namespace Korvell::Games::Ludo::UI
