#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "games/ludo/launcher/Table.h"
#include "session/timers/StartCountdown.h"

namespace Korvell::Games::Ludo {

// Ludo's start countdown ("STimer"): "ps#" at its second tick, and the count on the
// screen for "speed_regular" and "classic_regular". Runs on its own thread.
class STimer : public Session::StartCountdown<Table> {
  public:
    using StartCountdown::StartCountdown;

  protected:
    std::string PsFrame(const Table& snapshot) const override;
    void OnCount(const Table& snapshot, int32_t counter) override;
};

}  // namespace Korvell::Games::Ludo
