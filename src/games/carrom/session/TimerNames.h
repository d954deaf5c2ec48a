#pragma once

#include <string_view>

#include "session/timers/TimerNames.h"

namespace Korvell::Games::Carrom {

// Entries of Carrom's session timers: the shared ones and the best-of-three status clock.
struct TimerNames : Session::TimerNames {
    static constexpr std::string_view BoxStatusT = "BoxStatusTimer";
};

}  // namespace Korvell::Games::Carrom
