/*
 * Clicks by pointer and by code both pass through Click, so they obey the same checks.
 */
#include "engine/ui/Button.h"

namespace Korvell::Engine {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

}  // namespace Korvell::Engine
