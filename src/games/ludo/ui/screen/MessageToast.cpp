#include "games/ludo/ui/screen/MessageToast.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/ludo/ui/screen/SelectPawn.h"

namespace Korvell::Games::Ludo::UI {

void MessageToast::SetMessageAndPosition(Engine::RectTransform* canvas, Engine::Vector3 screenPoint,
                                         const std::string& message, float edgeOffset) {
    canvasRect = canvas;
    position = screenPoint;
    offset = edgeOffset;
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

Engine::Routine MessageToast::Place() {
    co_await Engine::WaitForNextFrame{};
    if (parentFitter != nullptr) {
        parentFitter->SetEnabled(true);
    }
    co_await Engine::WaitForNextFrame{};
    PlaceNow();
}

void MessageToast::PlaceNow() {
    Engine::RectTransform* rect =
        ToastRect != nullptr ? ToastRect : gameObject().GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const float scale = SelectPawn::CanvasScale(canvasRect);
    const Engine::Vector2 size = rect->sizeDelta();
    const Engine::Vector2 half{size.x * 0.5f * scale, size.y * 0.5f * scale};
    const Engine::Vector2 screen{static_cast<float>(Engine::Platform::screen().width()),
                                 static_cast<float>(Engine::Platform::screen().height())};
    const Engine::Vector2 at = SelectPawn::KeepOnScreen({position.x, position.y}, half, offset, screen);
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({at.x / scale, at.y / scale});
}

void MessageToast::setVisible(bool visible) {
    if (textMessage != nullptr) {
        textMessage->color.a = visible ? 1.0f : 0.0f;
    }
}

}  // namespace Korvell::Games::Ludo::UI
