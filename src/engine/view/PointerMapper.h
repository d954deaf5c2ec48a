#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Korvell::View {

// Maps between the view's pixels (window or offscreen target: origin at the top left,
// y down) and the engine's screen pixels (Screen's size, origin at the lower left, y up).
// The target shows the whole screen scaled to fit; both are usually the same aspect.
class PointerMapper {
  public:
    PointerMapper(int targetWidth, int targetHeight, int screenWidth, int screenHeight);

    Engine::Vector2 ViewToScreen(Engine::Vector2 view) const;
    Engine::Vector2 ScreenToView(Engine::Vector2 screen) const;
    // Through the main camera (the view's point at the camera plane); the screen point as
    // x, y with z 0 when the scene has no camera.
    Engine::Vector3 ViewToWorld(Engine::Vector2 view) const;
    // The screen's pixels per view pixel along x and y.
    float scaleX() const { return sx_; }
    float scaleY() const { return sy_; }

    // From the current Screen (Platform::screen()).
    static PointerMapper ForCurrentScreen(int targetWidth, int targetHeight);

  private:
    float sx_;
    float sy_;
    float screenHeight_;
};

}  // namespace Korvell::View
