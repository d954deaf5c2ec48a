#include "engine/platform/HostScreen.h"

#include <algorithm>
#include <utility>

namespace Korvell::Engine {

HostScreen::HostScreen() : inputHeight_(height()) {}

void HostScreen::SetSize(int width, int height) {
    Screen::SetSize(width, height);
    inputHeight_.store(this->height(), std::memory_order_release);
    ApplyInsets();
}

void HostScreen::SetSafeArea(Rect area) {
    insets_.reset();  // an explicit area replaces the insets
    Screen::SetSafeArea(area);
}

void HostScreen::SetInsets(Insets insets) {
    insets_ = insets;
    ApplyInsets();
}

void HostScreen::ApplyInsets() {
    if (!insets_) {
        return;
    }
    // Origin at the lower left: the bottom inset raises the area, the top one lowers its top.
    const int w = width();
    const int h = height();
    const int left = std::min(insets_->left, w);
    const int bottom = std::min(insets_->bottom, h);
    const int areaWidth = std::max(0, w - left - insets_->right);
    const int areaHeight = std::max(0, h - bottom - insets_->top);
    Screen::SetSafeArea(Rect{static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(areaWidth),
                             static_cast<float>(areaHeight)});
}

void HostScreen::SetSleepTimeout(int timeout) {
    Screen::SetSleepTimeout(timeout);
    const bool keepAwake = timeout == SleepTimeout::NeverSleep;
    if (keepAwake_ && reported_ != keepAwake) {
        reported_ = keepAwake;
        keepAwake_(keepAwake);
    }
}

void HostScreen::SetKeepAwakeMethod(KeepAwakeMethod method) {
    keepAwake_ = std::move(method);
    reported_.reset();  // a new method hears the next request, whatever the last one was
}

}  // namespace Korvell::Engine
