#pragma once

#include <string>

#include "networking/threads/BaseTimerThread.h"

namespace Korvell::Networking::Websockets {

// A channel's connection time-out, registered as "<serverName>-To". When its count is
// used up it removes itself, drops the attempt's socket events and reports
// ConnectionFailure(reConnection) to the channel's listener (on this timer's thread);
// the listener answers by connecting again, so this is the retry clock.
class TimeOutThread : public BaseTimerThread {
  public:
    // `timeUnit`: milliseconds per tick (one second in production).
    explicit TimeOutThread(int32_t count, int32_t timeUnit = 1000) : BaseTimerThread(count, timeUnit) {}

    void CountDown(int32_t counter) override;
    void EndTime() override;

    std::string serverName;
    std::string timerName;
};

}  // namespace Korvell::Networking::Websockets
