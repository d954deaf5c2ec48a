#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "networking/threads/BaseTimerThread.h"
#include "session/tables/IgnoreCase.h"
#include "session/tables/TableSnapshot.h"
#include "session/timers/PhaseClock.h"
#include "session/timers/SessionTiming.h"
#include "session/timers/TimerLog.h"
#include "session/timers/TimerNames.h"
#include "session/timers/TimerSupport.h"

namespace Korvell::Session {

// The turn clock ("TurnTimer"). It ticks every updateEveryMS milliseconds, 25 times a
// second of `count`, and at each tick - while the table's active player is still the
// one it was built for - shows the time left of the turn (OnRemaining), computed from
// the moment the turn began (now + count - totalTime seconds) on the monotonic clock, so
// neither late ticks nor a change of the device's clock move it. It ends once that time
// reaches 0; at its end it sends "tte#" if the turn it was built for is still this
// player's own. A removed timer sends nothing. Runs on its own thread; reads the table
// through its snapshot only (its activePlayer, turnId and gamePlayer.playerName).
template <class TTable>
class TurnCountdown : public Networking::Websockets::BaseTimerThread {
  public:
    static constexpr int32_t updateEveryMS = 40;

    // `count`: seconds left of the turn; `totalTime`: the turn's full length (seconds).
    TurnCountdown(int32_t count, int32_t timeUnit_, int32_t totalTime_, std::string tableName_,
                  std::shared_ptr<TableSnapshot<TTable>> table_)
        : BaseTimerThread(PhaseClock::Ticks(count, timeUnit_, updateEveryMS), SessionTiming::Scale(updateEveryMS)),
          timeUnit(timeUnit_),
          totalTime(totalTime_),
          tableName(std::move(tableName_)),
          table(std::move(table_)),
          clock_(count, totalTime_) {
        startingTime = clock_.startingTime();
        if (auto snapshot = table ? table->Get() : nullptr) {
            activePlayer = snapshot->activePlayer;
            turnId_ = snapshot->turnId;
        }
    }

    void CountDown(int32_t /*counter*/) override {
        auto snapshot = table ? table->Get() : nullptr;
        if (!snapshot || !IgnoreCase::Equals(activePlayer, snapshot->activePlayer)) {
            return;
        }
        float remaining = clock_.Remaining();
        if (remaining <= 0) {
            remaining = 0;
            executeCount = 0;
        }
        OnRemaining(remaining, totalTime);
    }

    void EndTime() override {
        TimerLog::TurnEnd();
        if (executeCount < 0) {
            isRun = false;
            return;
        }
        auto snapshot = table ? table->Get() : nullptr;
        // A replaced or removed timer, or a table that has moved on to another turn, sends
        // nothing: only the turn this timer was built for can have timed out.
        if (snapshot && !IsAborted() && snapshot->turnId == turnId_ &&
            IgnoreCase::Equals(snapshot->activePlayer, snapshot->gamePlayer.playerName)) {
            TimerSupport::Send(tableName, TteFrame(*snapshot));
        }
        TimerSupport::RemoveSelf(tableName, TimerNames::TT, this);
        isRun = false;
    }

    const int32_t timeUnit;
    const int32_t totalTime;
    const std::string tableName;
    const std::shared_ptr<TableSnapshot<TTable>> table;
    std::string activePlayer;  // the table's active player at construction
    std::chrono::steady_clock::time_point startingTime;

  protected:
    // Shows the time left; dispatches to the main thread.
    virtual void OnRemaining(float remaining, int32_t totalTime) = 0;
    // "tte#" + the game's record for this table.
    virtual std::string TteFrame(const TTable& snapshot) const = 0;

  private:
    PhaseClock clock_;
    int32_t turnId_ = 0;  // the turn it was built for
};

}  // namespace Korvell::Session
