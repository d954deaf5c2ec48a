#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Korvell::Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A camera looking along its transform's forward axis (+z when unrotated). Orthographic
// by default: it shows 2 × orthographicSize world units of height, centred on its
// position, over the whole screen (Platform::screen()). Main thread.
class Camera : public Component {
  public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;  // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera of the active scene, else nullptr.
    static Camera* main();

    float aspect() const;
    // Screen pixels → world point; screen.z is the distance in front of the camera along
    // its forward axis.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World point → screen pixels (z: distance in front of the camera).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Ray ScreenPointToRay(Vector2 screen) const;
};

}  // namespace Korvell::Engine
