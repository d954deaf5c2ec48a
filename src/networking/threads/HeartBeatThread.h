#pragma once

#include <atomic>
#include <string>

#include "networking/threads/BaseTimerThread.h"

namespace Korvell::Networking::Websockets {

// A channel's heartbeat, registered as "HB-<random>" and spared by removals by key.
// With count n = noOfHBCount it sends the heartbeat at the tick with count n-1 and
// lowers the channel's signal strength at every later tick (a missed answer); each
// answer sets executeCount back to n. When the count is used up it removes itself.
class HeartBeatThread : public BaseTimerThread {
  public:
    HeartBeatThread(int32_t count, int32_t timeUnit);

    void CountDown(int32_t counter) override;
    void EndTime() override;

    std::string timerName;
    std::string serverName;
    std::atomic<int32_t> noOfHBCount{0};
};

}  // namespace Korvell::Networking::Websockets
