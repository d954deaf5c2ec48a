#pragma once

#include <string>
#include <string_view>

namespace Korvell::Games::Ludo {

// Entries of Ludo's session timers; a timer's full name is the table's name, "-" and
// the entry.
struct TimerNames {
    static constexpr std::string_view GCE = "GameCommandExecutor";
    static constexpr std::string_view TO = "To";
    static constexpr std::string_view ST = "STimer";
    static constexpr std::string_view TT = "TurnTimer";
    static constexpr std::string_view ConAckT = "ConAckTimer";
    static constexpr std::string_view GameT = "GameTimer";

    static std::string GetFormattedTimerName(std::string_view serverName, std::string_view timerName) {
        std::string name(serverName);
        name.push_back('-');
        name.append(timerName);
        return name;
    }
};

}  // namespace Korvell::Games::Ludo
