#pragma once

#include <cstdint>
#include <string>

#include "networking/threads/BaseTimerThread.h"

namespace Korvell::Session {

// The command queue's busy window: a timer that executes nothing and only counts down
// whole seconds. Its remaining count (executeCount) is the number of seconds the current
// window still lasts; a window of count n ends (n + 1) seconds after registration. It
// is spared by a removal by table name (isNotRemoved) and removes its own entry at the
// end. Registered as the table's name, "-" and "GameCommandExecutor".
class GameCommandExecuter : public Networking::Websockets::BaseTimerThread {
  public:
    // `timerName` is the full registry name, used to remove itself at the end.
    GameCommandExecuter(int32_t count, int32_t timeUnit, std::string timerName);

    void CountDown(int32_t counter) override;
    void EndTime() override;

    std::string table;  // the table's name

  private:
    std::string timerName_;
};

}  // namespace Korvell::Session
