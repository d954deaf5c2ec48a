#pragma once

#include <cstdint>
#include <string>

#include "games/carrom/session/Table.h"
#include "session/timers/TurnCountdown.h"

namespace Korvell::Games::Carrom {

// Carrom's turn clock ("TurnTimer"): the shared countdown, showing the time left through
// SetTurnTimer and sending Carrom's "tte#". Runs on its own thread.
class TurnTimer final : public Session::TurnCountdown<Table> {
  public:
    using TurnCountdown::TurnCountdown;

  protected:
    void OnRemaining(float remaining, int32_t totalTime) override;
    std::string TteFrame(const Table& snapshot) const override;
};

}  // namespace Korvell::Games::Carrom
