/*
 * Fetches the element's RectTransform, adding one when missing, so even asking for ScreenRect can
 * change the object's components.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Korvell::Engine {

RectTransform& Graphic::rectTransform() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) {
        return *rt;
    }
    return *gameObject().AddComponent<RectTransform>();
}

Rect Graphic::ScreenRect() {
    return rectTransform().ScreenRect();
}

}  // namespace Korvell::Engine
