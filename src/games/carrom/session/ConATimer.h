#pragma once

#include <cstdint>
#include <string>

#include "session/timers/ConATimer.h"

namespace Korvell::Games::Carrom {

// The wait-for-opponent countdown ("ConAckTimer"): every tick shows the count through
// SetConnected. Runs on its own thread.
class ConATimer final : public Session::ConATimer {
  public:
    using Session::ConATimer::ConATimer;

  protected:
    void OnCount(int32_t counter) override;
};

}  // namespace Korvell::Games::Carrom
