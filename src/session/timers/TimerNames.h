#pragma once

#include <string>
#include <string_view>

#include "networking/threads/WSTimerNames.h"

namespace Korvell::Session {

// Entries of the session timers every game has; a timer's full name is the table's
// name, "-" and the entry. A game's own table derives from this one and adds its clocks.
struct TimerNames {
    static constexpr std::string_view GCE = "GameCommandExecutor";
    static constexpr std::string_view TO = "To";
    static constexpr std::string_view ST = "STimer";
    static constexpr std::string_view TT = "TurnTimer";
    static constexpr std::string_view ConAckT = "ConAckTimer";

    static std::string GetFormattedTimerName(std::string_view serverName, std::string_view timerName) {
        return Networking::Websockets::WSTimerNames::GetFormattedTimerName(serverName, timerName);
    }
};

}  // namespace Korvell::Session
