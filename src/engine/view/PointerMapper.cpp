/*
 * Converts points between view and screen pixels with one scale per axis and a vertical flip. The
 * sizes are taken at construction, so a mapper made before a resize keeps the old ones.
 */
#include "engine/view/PointerMapper.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/platform/Platform.h"

namespace Korvell::View {

// Sizes below 1 count as 1, so neither scale can be zero and ScreenToView can divide by them.
PointerMapper::PointerMapper(int targetWidth, int targetHeight, int screenWidth, int screenHeight)
    : sx_(static_cast<float>(std::max(screenWidth, 1)) / static_cast<float>(std::max(targetWidth, 1))),
      sy_(static_cast<float>(std::max(screenHeight, 1)) / static_cast<float>(std::max(targetHeight, 1))),
      screenHeight_(static_cast<float>(std::max(screenHeight, 1))) {}

Engine::Vector2 PointerMapper::ViewToScreen(Engine::Vector2 view) const {
    // For a 500×1000 target and a 1000×2000 screen, view (0, 0) becomes (0, 2000) and (250, 1000)
    // becomes (500, 0).
    return {view.x * sx_, screenHeight_ - view.y * sy_};
}

Engine::Vector2 PointerMapper::ScreenToView(Engine::Vector2 screen) const {
    return {screen.x / sx_, (screenHeight_ - screen.y) / sy_};
}

Engine::Vector3 PointerMapper::ViewToWorld(Engine::Vector2 view) const {
    const Engine::Vector2 s = ViewToScreen(view);
    if (const Engine::Camera* camera = Engine::Camera::main()) {
        return camera->ScreenToWorldPoint({s.x, s.y, 0.0f});
    }
    return {s.x, s.y, 0.0f};
}

PointerMapper PointerMapper::ForCurrentScreen(int targetWidth, int targetHeight) {
    const Engine::Screen& screen = Engine::Platform::screen();
    return PointerMapper(targetWidth, targetHeight, screen.width(), screen.height());
}

}  // namespace Korvell::View
