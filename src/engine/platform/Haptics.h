#pragma once

namespace Korvell::Engine {

// The device's vibration motor. Main thread.
class Haptics {
  public:
    virtual ~Haptics() = default;
    // One short vibration pulse.
    virtual void Vibrate() = 0;
};

}  // namespace Korvell::Engine
