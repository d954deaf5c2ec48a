#pragma once

#include "engine/core/Component.h"

namespace Korvell::Common::Utilities {

// One short vibration pulse, on its own scene object "MobileVibrate" that destroys
// itself when the pulse ends. The platform's vibrate is called on every physics step
// for up to 0.1 s (low), 0.2 s (mid) or 0.3 s (high). Main thread.
class MobileHaptics : public Engine::Component {
  public:
    enum class Intensity { low = 0, mid = 1, high = 2 };

    // Vibration allowed (the player's vibration switch).
    static bool IsActive;
    static void SetStatus(bool active) { IsActive = active; }

    static MobileHaptics* GetInstance();

    void Low() { Vibrate(Intensity::low); }
    void Mid() { Vibrate(Intensity::mid); }
    void High() { Vibrate(Intensity::high); }
    // With IsActive false nothing vibrates and the object just goes away. An intensity
    // outside the three vibrates once.
    void Vibrate(Intensity intensity);

    double startTime = 0.0;

  private:
    Engine::Routine Pulse(double seconds);
};

}  // namespace Korvell::Common::Utilities
