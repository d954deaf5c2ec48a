#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "networking/threads/BaseTimerThread.h"
#include "session/tables/TableSnapshot.h"

namespace Korvell::Games::Ludo {

struct Table;

// The turn clock ("TurnTimer"). It ticks every updateEveryMS milliseconds, 25 times a
// second of `count`, and at each tick - while the table's active player is still the
// one it was built for - shows the time left of the turn, computed from the moment the
// turn began (now + count - totalTime seconds) on the monotonic clock, so neither late
// ticks nor a change of the device's clock move it. It ends once that time reaches 0;
// at its end it sends "tte#" if the turn it was built for is still this player's own.
// A removed timer sends nothing. Runs on its own thread; reads the table through its
// snapshot only.
class TurnTimer : public Networking::Websockets::BaseTimerThread {
  public:
    static constexpr int32_t updateEveryMS = 40;

    // `count`: seconds left of the turn; `totalTime`: the turn's full length (seconds).
    TurnTimer(int32_t count, int32_t timeUnit, int32_t totalTime, std::string tableName,
              std::shared_ptr<Session::TableSnapshot<Table>> table);

    void CountDown(int32_t counter) override;
    void EndTime() override;

    const int32_t timeUnit;
    const int32_t totalTime;
    const std::string tableName;
    const std::shared_ptr<Session::TableSnapshot<Table>> table;
    std::string activePlayer;  // the table's active player at construction
    std::chrono::steady_clock::time_point startingTime;

  private:
    int32_t turnId_ = 0;  // the turn it was built for
};

}  // namespace Korvell::Games::Ludo
