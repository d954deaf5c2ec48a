#pragma once

#include "engine/math/Rect.h"

namespace Korvell::Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Screen sleep: a timeout in seconds, or one of these.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The screen as the game sees it. The window (or the host bridge) reports size and safe
// area; the game requests orientation, sleep and multi-touch. This class is the desktop
// model and the test double; a host bridge may derive to forward requests to the device.
// Main thread. Pixels, origin at the lower left.
class Screen {
  public:
    virtual ~Screen() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    // Also resets the safe area to the whole screen unless one was reported.
    virtual void SetSize(int width, int height);

    ScreenOrientation orientation() const { return orientation_; }
    virtual void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

    Rect safeArea() const;
    virtual void SetSafeArea(Rect area);

    int sleepTimeout() const { return sleepTimeout_; }
    virtual void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    virtual void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

    float dpi() const { return dpi_; }
    void SetDpi(float dpi) { dpi_ = dpi; }

  private:
    int width_ = 1080;
    int height_ = 1920;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    bool hasSafeArea_ = false;
    Rect safeArea_{};
    int sleepTimeout_ = SleepTimeout::SystemSetting;
    bool multiTouchEnabled_ = true;
    float dpi_ = 160.0f;
};

}  // namespace Korvell::Engine
