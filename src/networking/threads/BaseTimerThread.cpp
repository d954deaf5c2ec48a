/*
 * Runs the countdown loop: a tick, an interruptible sleep, then either a lower count or EndTime. A
 * count of 2 ticks with 2, 1 and 0, sleeping after each, before EndTime runs.
 */
#include "networking/threads/BaseTimerThread.h"

#include <exception>
#include <string>

#include "common/debugger/Debug.h"

namespace Korvell::Networking::Websockets {

using Common::Debugger::Debug;

BaseTimerThread::BaseTimerThread(int32_t count, int32_t timeUnit) : time(timeUnit), executeCount(count) {}

void BaseTimerThread::RunThread() {
    try {
        while (!IsAborted()) {
            if (isRun) {
                CountDown(executeCount);
            }
            // A false result means Abort arrived, so the loop leaves without EndTime. A new value
            // from updateTime applies from the next sleep, not the current one.
            if (!SleepFor(time)) {
                return;
            }
            if (executeCount > 0) {
                if (!isRun) {
                    return;
                }
                --executeCount;
                continue;
            }
            if (IsAborted()) {
                return;
            }
            // An override may set isRun again to keep the loop going.
            EndTime();
            if (!isRun) {
                return;
            }
        }
    } catch (const std::exception& e) {
        isRun = false;
        Debug::LogError(std::string("BaseTimerThread -> timer failed: ") + e.what());
    } catch (...) {
        isRun = false;
        Debug::LogError("BaseTimerThread -> timer failed with an unknown exception");
    }
}

void BaseTimerThread::EndTime() {
    isRun = false;
}

void BaseTimerThread::updateTime(int32_t timeUnit) {
    time = timeUnit;
}

}  // namespace Korvell::Networking::Websockets
