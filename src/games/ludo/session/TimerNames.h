#pragma once

#include <string_view>

#include "session/timers/TimerNames.h"

namespace Korvell::Games::Ludo {

// Entries of Ludo's session timers: the shared ones and the match clock.
struct TimerNames : Session::TimerNames {
    static constexpr std::string_view GameT = "GameTimer";
};

}  // namespace Korvell::Games::Ludo
