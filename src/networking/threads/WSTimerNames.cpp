/*
 * Joins an owner and an entry with a dash, so "lobby" and "To" give "lobby-To", reserving the
 * exact length first.
 */
#include "networking/threads/WSTimerNames.h"

namespace Korvell::Networking::Websockets {

std::string WSTimerNames::GetFormattedTimerName(std::string_view serverName, std::string_view timerName) {
    std::string name;
    name.reserve(serverName.size() + 1 + timerName.size());
    name.append(serverName).append("-").append(timerName);
    return name;
}

}  // namespace Korvell::Networking::Websockets
