#pragma once

#include <atomic>
#include <cstdint>

#include "networking/threads/KorvellThread.h"

namespace Korvell::Networking::Websockets {

// A countdown timer on a thread of its own: CountDown(n), CountDown(n-1), ...,
// CountDown(0), sleeping `time` milliseconds after each call, then EndTime. EndTime
// ends the thread unless it leaves `isRun` set (then it keeps ticking with count 0).
//
// Stop it with Abort (ThreadMonitors does): the sleep is interrupted and neither a
// further CountDown nor EndTime starts afterwards. A callback already running when the
// stop arrives finishes. An exception out of CountDown or EndTime is logged and ends
// this timer only.
//
// `executeCount`, `isRun` and `time` may be written by any thread (a heartbeat answer
// restarts the count); the loop reads them anew after every sleep.
class BaseTimerThread : public KorvellThread {
  public:
    BaseTimerThread() = default;
    BaseTimerThread(int32_t count, int32_t timeUnit);

    void RunThread() override;
    // Clears isRun. Subclasses that override it decide themselves whether to keep ticking.
    void EndTime() override;
    void updateTime(int32_t timeUnit) override;
    void CountDown(int32_t counter) override {}
    void Execute() override {}

    std::atomic<int32_t> time{0};          // milliseconds between ticks
    std::atomic<int32_t> executeCount{0};  // ticks still to run
    std::atomic<bool> isRun{true};
    std::atomic<bool> isNotRemoved{false};  // spared by ThreadMonitors::RemoveTimerByKey
};

}  // namespace Korvell::Networking::Websockets
