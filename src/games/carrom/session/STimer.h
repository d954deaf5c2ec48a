#pragma once

#include <cstdint>
#include <string>

#include "games/carrom/session/Table.h"
#include "session/timers/StartCountdown.h"

namespace Korvell::Games::Carrom {

// Carrom's start countdown ("STimer"): "ps#" at its second tick; by game type the count
// goes to ShowGameStartTimer (classic and freestyle regular), to the round-start popup
// (best of three) or nowhere (freestyle best of three), and 0 with the display off at
// the end. Runs on its own thread.
class STimer final : public Session::StartCountdown<Table> {
  public:
    using StartCountdown::StartCountdown;

  protected:
    std::string PsFrame(const Table& snapshot) const override;
    void OnCount(const Table& snapshot, int32_t counter) override;
    void OnEnd(const Table& snapshot) override;

  private:
    void Show(const Table& snapshot, int32_t counter, bool show);
};

}  // namespace Korvell::Games::Carrom
