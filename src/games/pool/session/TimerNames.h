#pragma once

#include <string_view>

#include "session/timers/TimerNames.h"

namespace Korvell::Games::Pool {

// Pool's timer entries: the shared ones and two names kept for the record, unused.
struct TimerNames : Session::TimerNames {
    static constexpr std::string_view ACT = "ActiveTimer";
    static constexpr std::string_view STARTT = "StartTimer";
};

}  // namespace Korvell::Games::Pool
