#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Korvell::Engine {

class GameObject;

// One pointer event as handlers receive it. Screen pixels, origin at the lower left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;               // where the pointer is now
    Vector2 pressPosition;          // where it went down
    Vector2 delta;                  // movement since the previous event of this pointer
    Vector3 worldPosition;          // `position` through the main camera (world handlers)
    GameObject* pressed = nullptr;  // the UI object that received the down, if any
};

}  // namespace Korvell::Engine
