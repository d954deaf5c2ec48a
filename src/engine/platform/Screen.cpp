/*
 * Keeps the reported size at one pixel or more per side, and answers the whole screen as safe area
 * until SetSafeArea is called.
 */
#include "engine/platform/Screen.h"

namespace Korvell::Engine {

void Screen::SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

Rect Screen::safeArea() const {
    if (hasSafeArea_) {
        return safeArea_;
    }
    return Rect{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

void Screen::SetSafeArea(Rect area) {
    safeArea_ = area;
    hasSafeArea_ = true;
}

}  // namespace Korvell::Engine
