/*
 * Converts between screen pixels and world points for a camera, and picks the main camera. Both
 * directions go through normalised coordinates from -1 to 1 and the half height of the view at the
 * point's depth, so their formulas must change together.
 */
#include "engine/core/Camera.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"

namespace Korvell::Engine {
namespace {

struct ScreenSize {
    float w;
    float h;
};

// A screen without a size counts as 1 pixel, which keeps the divisions by width and height valid.
ScreenSize Size() {
    const Screen& s = Platform::screen();
    return {static_cast<float>(s.width() > 0 ? s.width() : 1),
            static_cast<float>(s.height() > 0 ? s.height() : 1)};
}

}  // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : SceneManager::FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (c->gameObject().CompareTag("MainCamera")) {
            return c;
        }
        if (first == nullptr) {
            first = c;
        }
    }
    return first;
}

float Camera::aspect() const {
    const auto s = Size();
    return s.w / s.h;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const auto s = Size();
    const float nx = screen.x / s.w * 2.0f - 1.0f;
    const float ny = screen.y / s.h * 2.0f - 1.0f;
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * screen.z;
    // With orthographicSize 5 on a 1920 by 1080 screen, pixel (1920, 540) gives nx 1 and ny 0,
    // about 8.89 units right of the centre.
    const Vector3 local{nx * halfHeight * aspect(), ny * halfHeight, screen.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const auto s = Size();
    const Vector3 local = transform().rotation().inverse() * (world - transform().position());
    float halfHeight = orthographicSize;
    if (!orthographic) {
        halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * local.z;
    }
    // In perspective a point level with the camera has no view height, so this avoids dividing by
    // zero.
    if (halfHeight == 0.0f) {
        return {0.0f, 0.0f, local.z};
    }
    const float nx = local.x / (halfHeight * aspect());
    const float ny = local.y / halfHeight;
    return {(nx + 1.0f) * 0.5f * s.w, (ny + 1.0f) * 0.5f * s.h, local.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    if (orthographic) {
        return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), transform().forward().normalized()};
    }
    const Vector3 origin = transform().position();
    // Any positive depth would give the same direction; 1 is enough because the result is
    // normalised.
    return {origin, (ScreenToWorldPoint({screen.x, screen.y, 1.0f}) - origin).normalized()};
}

}  // namespace Korvell::Engine
