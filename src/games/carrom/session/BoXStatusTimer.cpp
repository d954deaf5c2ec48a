/*
 * Drives the best-of-three status countdown from its own thread. Each tick asks the phase clock
 * for the time left and posts it to the game manager under a key made from the table name, so a
 * slow main thread shows the newest value instead of working through a backlog. The end of the
 * count takes the timer out of the table's timers.
 */
#include "games/carrom/session/BoXStatusTimer.h"

#include "common/debugger/Debug.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/session/TimerNames.h"
#include "session/timers/SessionTiming.h"
#include "session/timers/TimerSupport.h"

namespace Korvell::Games::Carrom {

BoXStatusTimer::BoXStatusTimer(int32_t count, int32_t timeUnit_, int32_t totalTime_, std::string tableName_,
                               std::shared_ptr<Session::TableSnapshot<Table>> table_)
    : BaseTimerThread(Session::PhaseClock::Ticks(count, timeUnit_, updateEveryMS),
                      Session::SessionTiming::Scale(updateEveryMS)),
      timeUnit(timeUnit_),
      totalTime(totalTime_),
      tableName(std::move(tableName_)),
      table(std::move(table_)),
      clock_(count, totalTime_) {
    if (auto snapshot = table ? table->Get() : nullptr) {
        activePlayer = snapshot->activePlayer;
    }
}

void BoXStatusTimer::CountDown(int32_t) {
    float remaining = clock_.Remaining();
    // The clock can run out before the tick count does: a reading of -0.02 is shown as 0, and
    // zeroing executeCount leaves no further ticks to count.
    if (remaining <= 0) {
        remaining = 0;
        executeCount = 0;
    }
    // The dialog shows the latest time left; older ticks still pending are replaced.
    ApplicationContainer::Instance().DispatchKeyedToManager(
        tableName + "-BoxStatusTimer", tableName,
        [remaining, total = totalTime](Table&, ICarromGameManager& manager) { manager.UpdateStatusTimer(remaining, total); },
        Session::MainThreadGateway::KeyPolicy::ReplacePending);
}

void BoXStatusTimer::EndTime() {
    Common::Debugger::Debug::Log("EndTime : StatusTimer");
    isRun = false;
    // A timer that was stopped from outside leaves its removal to whoever stopped it.
    if (!IsAborted()) {
        Session::TimerSupport::RemoveSelf(tableName, TimerNames::BoxStatusT, this);
    }
}

}  // namespace Korvell::Games::Carrom
