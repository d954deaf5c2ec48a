/*
 * Turns the ticks of a countdown into heartbeats and missed-answer reports for one server. With a
 * period of 3, tick 3 does nothing, tick 2 sends, and ticks 1 and 0 report their count as the fail
 * count.
 */
#include "networking/threads/HeartBeatThread.h"

#include "common/debugger/Debug.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ConnectionManager.h"

namespace Korvell::Networking::Websockets {

using Common::Debugger::Debug;

HeartBeatThread::HeartBeatThread(int32_t count, int32_t timeUnit) : BaseTimerThread(count, timeUnit) {
    isNotRemoved = true;
}

void HeartBeatThread::CountDown(int32_t counter) {
    const int32_t period = noOfHBCount;
    Debug::Log("HeartBeatThread CountDown: " + std::to_string(counter) + " of " + std::to_string(period));
    Debug::Log("HeartBeatThread timer: " + timerName + " server: " + serverName);
    if (counter == period - 1) {
        ConnectionManager::Instance().SendHeartBeatTo(serverName);
    } else if (counter < period - 1) {
        ConnectionManager::Instance().SetHBFailCount(counter, serverName);
    }
}

void HeartBeatThread::EndTime() {
    isRun = false;
    // Passes its own pointer so that another timer registered under the same name is not removed.
    ThreadMonitors::Instance().RemoveTimerIfSame(timerName, this);
}

}  // namespace Korvell::Networking::Websockets
