/*
 * Serves as a countdown that marks how long a table's queue stays busy: ticks are only logged,
 * QueueManager reads the remaining count, and the end clears the run flag before the entry leaves
 * the ThreadMonitors registry under its stored name.
 */
#include "session/queue/GameCommandExecuter.h"

#include <string>

#include "common/debugger/Debug.h"
#include "networking/threads/ThreadMonitors.h"

namespace Korvell::Session {

using Common::Debugger::Debug;
using Networking::Websockets::ThreadMonitors;

GameCommandExecuter::GameCommandExecuter(int32_t count, int32_t timeUnit, std::string timerName)
    : BaseTimerThread(count, timeUnit), timerName_(std::move(timerName)) {
    isNotRemoved = true;
}

void GameCommandExecuter::CountDown(int32_t counter) {
    Debug::Log("BaseTimerThread -> GameCommandExecuter CountDown -> B: " + std::to_string(counter));
}

void GameCommandExecuter::EndTime() {
    isRun = false;
    // Only our own entry: a newer window registered under the same name stays.
    ThreadMonitors::Instance().RemoveTimerIfSame(timerName_, this);
}

}  // namespace Korvell::Session
