/*
 * Works out where a UI rectangle lies on screen from its anchors and offsets. ScreenRect asks
 * ParentScreenRect for the enclosing rectangle, which calls ScreenRect on the nearest ancestor
 * that has one, so the recursion climbs until a Canvas or the root gives the platform's screen.
 * Nothing is cached, so changed anchors, offsets or parents show at the next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"

namespace Korvell::Engine {
namespace {

Rect ScreenRectOfPlatform() {
    const Screen& s = Platform::screen();
    return Rect{0.0f, 0.0f, static_cast<float>(s.width()), static_cast<float>(s.height())};
}

}  // namespace

void RectTransform::Stretch(float margin) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    offsetMin = {margin, margin};
    offsetMax = {-margin, -margin};
}

void RectTransform::Place(Vector2 anchor, Vector2 anchoredPos, Vector2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    // With a centred pivot, position (10, 0) and size (100, 40) give offsets (-40, -20) and (60,
    // 20).
    offsetMin = anchoredPos - Vector2::Scale(pivot, size);
    offsetMax = offsetMin + size;
}

void RectTransform::SetSizeDelta(Vector2 size) {
    // Read before the offsets change, so the resize happens around the pivot and leaves it in
    // place.
    const Vector2 pos = anchoredPosition();
    offsetMin = pos - Vector2::Scale(pivot, size);
    offsetMax = offsetMin + size;
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector2 size = sizeDelta();
    return offsetMin + Vector2::Scale(pivot, size);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 delta = position - anchoredPosition();
    offsetMin += delta;
    offsetMax += delta;
}

Rect RectTransform::ParentScreenRect() const {
    for (const GameObject* p = gameObject().parent(); p != nullptr; p = p->parent()) {
        // A Canvas without a RectTransform stands for the full screen; ancestors with neither are
        // passed over.
        if (p->GetComponent<Canvas>() != nullptr && p->GetComponent<RectTransform>() == nullptr) {
            return ScreenRectOfPlatform();
        }
        if (const auto* rt = p->GetComponent<RectTransform>()) {
            return rt->ScreenRect();
        }
    }
    return ScreenRectOfPlatform();
}

Rect RectTransform::ScreenRect() const {
    if (gameObject().GetComponent<Canvas>() != nullptr) {
        return ScreenRectOfPlatform();
    }
    const Rect parent = ParentScreenRect();
    // Default anchors and offsets in a parent 1000 wide at x 0 give x from 450 to 550.
    const float xMin = parent.x + anchorMin.x * parent.width + offsetMin.x;
    const float yMin = parent.y + anchorMin.y * parent.height + offsetMin.y;
    const float xMax = parent.x + anchorMax.x * parent.width + offsetMax.x;
    const float yMax = parent.y + anchorMax.y * parent.height + offsetMax.y;
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

}  // namespace Korvell::Engine
