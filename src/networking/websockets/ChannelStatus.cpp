/*
 * Compares two channel states without regard to case, so "closed" and "Closed" count as the same
 * state.
 */
#include "networking/websockets/ChannelStatus.h"
#include "common/extensions/StringExtensions.h"

#include <algorithm>
#include <cctype>

namespace Korvell::Networking::Websockets {

bool ChannelStatus::IsSame(std::string_view a, std::string_view b) {
    return Common::StringExtensions::IsEqualsIgnoreCase(a, b);
}

}  // namespace Korvell::Networking::Websockets
