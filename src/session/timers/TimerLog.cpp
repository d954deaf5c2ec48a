/*
 * Writes the timers' log lines: the tick line reaches SessionLog as a lambda that builds its text,
 * the end lines go straight to Debug.
 */
#include "session/timers/TimerLog.h"

#include <string>

#include "common/debugger/Debug.h"
#include "session/services/SessionLog.h"

namespace Korvell::Session {

void TimerLog::StartTick(int32_t counter) {
    SessionLog::Log([&] { return "BaseTimerThread -> STimer CountDown -> B: " + std::to_string(counter); });
}

void TimerLog::StartEnd() {
    Common::Debugger::Debug::Log("EndTime : STimer");
}

void TimerLog::TurnEnd() {
    Common::Debugger::Debug::Log("EndTime : TurnTimer");
}

}  // namespace Korvell::Session
