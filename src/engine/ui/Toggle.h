#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"

namespace Korvell::Engine {

class Graphic;

// An on/off switch: a click flips isOn (while interactable). Changing the value invokes
// onValueChanged with the new value and shows `graphic` (the checkmark) only when on.
class Toggle : public Component, public IPointerClickHandler {
  public:
    Event<bool> onValueChanged;
    bool interactable = true;
    Graphic* graphic = nullptr;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEventData& data) override;

  protected:
    void OnEnable() override;

  private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace Korvell::Engine
