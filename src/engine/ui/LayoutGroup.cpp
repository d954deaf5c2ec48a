/*
 * Places children one after another by rewriting their anchors and offsets, with a cursor that
 * advances by each placed child's size plus spacing; skipped children leave no gap.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Korvell::Engine {

void LayoutGroup::Rebuild() {
    float cursor = axis == Axis::Vertical ? paddingTop : paddingLeft;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf() || child->isDestroying()) {
            continue;
        }
        auto* rt = child->GetComponent<RectTransform>();
        if (rt == nullptr) {
            continue;
        }
        const Vector2 size = rt->sizeDelta();
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {0.0f, 1.0f};
        if (axis == Axis::Vertical) {
            // Offsets are negative because y grows upwards and the anchor is the top edge:
            // paddingTop 10 and height 40 give -50 to -10.
            rt->offsetMin = {paddingLeft, -cursor - size.y};
            cursor += size.y + spacing;
        } else {
            rt->offsetMin = {cursor, -paddingTop - size.y};
            cursor += size.x + spacing;
        }
        rt->offsetMax = rt->offsetMin + size;
    }
}

}  // namespace Korvell::Engine
