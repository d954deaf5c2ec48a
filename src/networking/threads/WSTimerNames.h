#pragma once

#include <string>
#include <string_view>

namespace Korvell::Networking::Websockets {

// Timer names: the owner's name, "-" and the timer's entry.
class WSTimerNames {
  public:
    static constexpr std::string_view TO = "To";  // a channel's connection time-out
    static constexpr std::string_view HB = "HB";  // prefix of a heartbeat's name

    static std::string GetFormattedTimerName(std::string_view serverName, std::string_view timerName);
};

}  // namespace Korvell::Networking::Websockets
