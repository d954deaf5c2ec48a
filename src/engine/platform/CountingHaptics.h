#pragma once

#include "engine/platform/Haptics.h"

namespace Korvell::Engine {

// The desktop implementation (no motor) and test double: counts the pulses.
class CountingHaptics final : public Haptics {
  public:
    void Vibrate() override { ++vibrateCount; }
    int vibrateCount = 0;
};

}  // namespace Korvell::Engine
