#pragma once

#include "engine/input/PointerEventData.h"

namespace Korvell::Engine {

// Interfaces a component implements to receive pointer events on its UI element. The
// element under the pointer is found by UI hit testing; the event goes to the first
// object, from the hit one up through its parents, that has an active and enabled
// component implementing the interface.

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Sent to the object that received the down, wherever the pointer is lifted.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Sent on up when the pointer is still over the object that received the down.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Sent to the object that received the down for each move while pressed.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

// Pointer events that hit no UI element (world taps): sent to every active and enabled
// component implementing it, with the world position through the main camera.
class IWorldPointerHandler {
  public:
    virtual ~IWorldPointerHandler() = default;
    virtual void OnWorldPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnWorldPointerMove(const PointerEventData& /*data*/) {}
    virtual void OnWorldPointerUp(const PointerEventData& /*data*/) {}
};

}  // namespace Korvell::Engine
