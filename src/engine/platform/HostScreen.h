#pragma once

#include <atomic>
#include <functional>
#include <optional>

#include "engine/platform/Screen.h"

namespace Korvell::Engine {

// The screen of a host app. The host reports the size, the insets of the unsafe edges
// (status bar, notch, gesture bar) and the orientation; the game's sleep requests are
// reported back as "keep the screen on" or not, each time that wish changes. The safe
// area follows the insets through later size changes (a rotation). Main thread, except
// inputHeight(), which a host's touch thread reads to turn its top-left coordinates
// into the engine's lower-left ones.
class HostScreen final : public Screen {
  public:
    using KeepAwakeMethod = std::function<void(bool keepAwake)>;

    struct Insets {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    HostScreen();

    void SetSize(int width, int height) override;
    void SetSafeArea(Rect area) override;
    void SetSleepTimeout(int timeout) override;

    // The unsafe strips at each edge, in pixels (each >= 0).
    void SetInsets(Insets insets);
    void SetKeepAwakeMethod(KeepAwakeMethod method);

    int inputHeight() const { return inputHeight_.load(std::memory_order_acquire); }

  private:
    void ApplyInsets();

    std::optional<Insets> insets_;
    KeepAwakeMethod keepAwake_;
    std::optional<bool> reported_;
    std::atomic<int> inputHeight_;
};

}  // namespace Korvell::Engine
