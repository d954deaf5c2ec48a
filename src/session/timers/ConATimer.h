#pragma once

#include <cstdint>
#include <string>

#include "networking/threads/BaseTimerThread.h"

namespace Korvell::Session {

// The wait-for-opponent countdown ("ConAckTimer"): one tick a protocol second, each
// shown by the game (OnCount, which dispatches to the main thread). Runs on its own
// thread.
class ConATimer : public Networking::Websockets::BaseTimerThread {
  public:
    ConATimer(int32_t count, int32_t timeUnit, std::string tableName)
        : BaseTimerThread(count, timeUnit), tableName(std::move(tableName)) {}

    void CountDown(int32_t counter) override { OnCount(counter); }
    void EndTime() override { isRun = false; }

    const std::string tableName;

  protected:
    virtual void OnCount(int32_t counter) = 0;
};

}  // namespace Korvell::Session
