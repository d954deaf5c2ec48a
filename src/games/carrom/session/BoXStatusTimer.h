#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "games/carrom/session/Table.h"
#include "networking/threads/BaseTimerThread.h"
#include "session/tables/TableSnapshot.h"
#include "session/timers/PhaseClock.h"

namespace Korvell::Games::Carrom {

// The best-of-three status countdown ("BoxStatusTimer"): 25 ticks a protocol second for
// `count` seconds; each shows the time left of the status phase (`totalTime` seconds,
// joined with `count` left) through UpdateStatusTimer, whoever is the active player. It
// ends when that time is over and then removes itself, unless it was stopped. Runs on its
// own thread; reads the table through its snapshot only.
class BoXStatusTimer final : public Networking::Websockets::BaseTimerThread {
  public:
    static constexpr int32_t updateEveryMS = 40;

    BoXStatusTimer(int32_t count, int32_t timeUnit, int32_t totalTime, std::string tableName,
                   std::shared_ptr<Session::TableSnapshot<Table>> table);

    void CountDown(int32_t counter) override;
    void EndTime() override;

    const int32_t timeUnit;
    const int32_t totalTime;
    const std::string tableName;
    const std::shared_ptr<Session::TableSnapshot<Table>> table;
    std::string activePlayer;  // the table's at creation; not used

  private:
    Session::PhaseClock clock_;
};

}  // namespace Korvell::Games::Carrom
