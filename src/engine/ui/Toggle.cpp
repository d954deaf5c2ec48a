/*
 * Holds an on/off value and mirrors it in the graphic's enabled state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace Korvell::Engine {

void Toggle::SetIsOn(bool value) {
    if (isOn_ == value) {
        return;
    }
    isOn_ = value;
    // Updated before the event, so listeners find the value and the graphic already in agreement.
    ShowGraphic();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (interactable && isActiveAndEnabled()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnEnable() {
    // Applies a value or graphic that was set before enabling.
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic != nullptr && graphic->IsAlive()) {
        graphic->SetEnabled(isOn_);
    }
}

}  // namespace Korvell::Engine
