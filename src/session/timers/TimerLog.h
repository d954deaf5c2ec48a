#pragma once

#include <cstdint>

namespace Korvell::Session {

// The session timers' log lines, the same for every game, compiled once. Any thread.
struct TimerLog {
    static void StartTick(int32_t counter);
    static void StartEnd();
    static void TurnEnd();
};

}  // namespace Korvell::Session
