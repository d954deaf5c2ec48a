#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "networking/threads/BaseTimerThread.h"
#include "session/tables/TableSnapshot.h"
#include "session/timers/TimerLog.h"
#include "session/timers/TimerNames.h"
#include "session/timers/TimerSupport.h"

namespace Korvell::Session {

// The start countdown ("STimer"): one tick a protocol second; at the tick whose count is
// 2 it sends "ps#"; every tick the game shows the count (OnCount) and at the end it
// removes itself after the game's end step (OnEnd). Runs on its own thread; reads the
// table through its snapshot only.
template <class TTable>
class StartCountdown : public Networking::Websockets::BaseTimerThread {
  public:
    static constexpr int32_t kPsTick = 2;  // the count at which "ps#" goes out

    StartCountdown(int32_t count, int32_t timeUnit, std::string tableName_,
                   std::shared_ptr<TableSnapshot<TTable>> table_)
        : BaseTimerThread(count, timeUnit), tableName(std::move(tableName_)), table(std::move(table_)) {}

    void CountDown(int32_t counter) override {
        auto snapshot = table ? table->Get() : nullptr;
        if (!snapshot) {
            return;
        }
        TimerLog::StartTick(counter);
        if (counter == kPsTick) {
            TimerSupport::Send(tableName, PsFrame(*snapshot));
        }
        OnCount(*snapshot, counter);
    }

    void EndTime() override {
        TimerLog::StartEnd();
        isRun = false;
        if (auto snapshot = table ? table->Get() : nullptr) {
            OnEnd(*snapshot);
        }
        TimerSupport::RemoveSelf(tableName, TimerNames::ST, this);
    }

    const std::string tableName;
    const std::shared_ptr<TableSnapshot<TTable>> table;

  protected:
    // "ps#" + the game's record for this table.
    virtual std::string PsFrame(const TTable& snapshot) const = 0;
    // Shows the count on the screen (by game type); dispatches to the main thread.
    virtual void OnCount(const TTable& snapshot, int32_t counter) = 0;
    virtual void OnEnd(const TTable&) {}
};

}  // namespace Korvell::Session
