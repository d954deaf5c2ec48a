#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector2.h"

namespace Korvell::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Pointer and touch input. A window, a bot or a test injects events (any thread); they
// are queued and processed in the frame's input phase on the main thread, where they
// update the state below and are delivered to UI handlers (see PointerHandlers.h) or,
// when no UI element is under the pointer, to world pointer handlers.
// When the screen's multi-touch switch is off, only the first pointer down counts until
// it is lifted. Screen pixels, origin at the lower left.
class Input {
  public:
    static void InjectPointerDown(int pointerId, Vector2 position);
    static void InjectPointerMove(int pointerId, Vector2 position);
    static void InjectPointerUp(int pointerId, Vector2 position);
    // A down then an up at the same place (both queued now).
    static void InjectTap(int pointerId, Vector2 position);

    // The last position of any pointer.
    static Vector2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    // Pointer state this frame; button 0 is the first pointer down (mouse or touch).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);

    // Main thread, the frame's input phase: applies and delivers the queued events.
    static void ProcessQueuedEvents();
    // Drops queued events and pointer state.
    static void Reset();
};

}  // namespace Korvell::Engine
