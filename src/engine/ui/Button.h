#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"

namespace Korvell::Engine {

// A clickable element: a click on the button's graphic (or a graphic below it in the
// hierarchy) invokes onClick while the button is interactable, active and enabled.
class Button : public Component, public IPointerClickHandler {
  public:
    Event<> onClick;
    bool interactable = true;

    // Invokes onClick as a click would (tests, bots, keyboard); false when refused.
    bool Click();
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace Korvell::Engine
