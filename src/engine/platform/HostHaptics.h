#pragma once

#include <functional>
#include <utility>

#include "engine/platform/Haptics.h"

namespace Korvell::Engine {

// The vibration motor of a host app: each pulse is handed to the host's method (none
// set: the pulse is dropped). A strong vibration is several pulses, one a fixed step
// apart. Main thread, and the method is called there.
class HostHaptics final : public Haptics {
  public:
    using Method = std::function<void()>;

    void SetMethod(Method method) { method_ = std::move(method); }
    void Vibrate() override {
        if (method_) {
            method_();
        }
    }

  private:
    Method method_;
};

}  // namespace Korvell::Engine
