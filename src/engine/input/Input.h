#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/input/TextInputHandler.h"
#include "engine/math/Vector2.h"

namespace Korvell::Engine {

class GameObject;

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
// Typed text and editing keys are queued the same way and go to the object that holds
// the text focus (a text field); without a focus they are dropped. A pointer down on
// anything but the focused object (or its children) ends the focus first.
class Input {
  public:
    static void InjectPointerDown(int pointerId, Vector2 position);
    static void InjectPointerMove(int pointerId, Vector2 position);
    static void InjectPointerUp(int pointerId, Vector2 position);
    // A down then an up at the same place (both queued now).
    static void InjectTap(int pointerId, Vector2 position);
    // Characters typed (UTF-8) and editing keys, for the focused text field.
    static void InjectText(std::string text);
    static void InjectEditKey(EditKey key);

    // Main thread. The object whose ITextInputHandler takes typed text (nullptr: none).
    // The previous holder is told it lost the focus.
    static void SetTextFocus(GameObject* object);
    static GameObject* textFocus();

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
