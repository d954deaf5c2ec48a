#pragma once

#include <cstdint>
#include <string>

#include "games/ludo/launcher/Table.h"
#include "session/timers/TurnCountdown.h"

namespace Korvell::Games::Ludo {

// Ludo's turn clock ("TurnTimer"): the shared countdown, showing the time left through
// UpdateTurnTimer and sending Ludo's "tte#". Runs on its own thread.
class TurnTimer : public Session::TurnCountdown<Table> {
  public:
    using TurnCountdown::TurnCountdown;

  protected:
    void OnRemaining(float remaining, int32_t totalTime) override;
    std::string TteFrame(const Table& snapshot) const override;
};

}  // namespace Korvell::Games::Ludo
