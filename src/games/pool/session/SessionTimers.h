#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "games/pool/session/Table.h"
#include "session/tables/TableSnapshot.h"
#include "session/timers/ConATimer.h"
#include "session/timers/StartCountdown.h"
#include "session/timers/TurnCountdown.h"

namespace Korvell::Games::Pool {

// Pool's session timers over the shared ones; each runs on its own thread and reaches
// the game manager only through the dispatcher. Their frames come from the table's
// encoder on the published snapshot.

// The wait for the opponent ("ConAckTimer"): every tick shows the count.
class ConATimer final : public Session::ConATimer {
  public:
    using Session::ConATimer::ConATimer;

  protected:
    void OnCount(int32_t counter) override;
};

// The start countdown ("STimer"): "ps#" at the tick whose count is 2; every tick shows
// the count out of the starting one.
class STimer final : public Session::StartCountdown<Table> {
  public:
    STimer(int32_t count, int32_t timeUnit, std::string tableName, std::shared_ptr<Session::TableSnapshot<Table>> table)
        : StartCountdown(count, timeUnit, std::move(tableName), std::move(table)), startCount_(count) {}

  protected:
    std::string PsFrame(const Table& snapshot) const override;
    void OnCount(const Table& snapshot, int32_t counter) override;

  private:
    const int32_t startCount_;
};

// The turn clock ("TurnTimer"): the time left, 25 times a second; "tte#" at its end on
// the active player's device for the turn it was built for.
class TurnTimer final : public Session::TurnCountdown<Table> {
  public:
    using TurnCountdown::TurnCountdown;

  protected:
    void OnRemaining(float remaining, int32_t totalTime) override;
    std::string TteFrame(const Table& snapshot) const override;
};

}  // namespace Korvell::Games::Pool
