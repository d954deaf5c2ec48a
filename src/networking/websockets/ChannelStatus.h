#pragma once

#include <string_view>

namespace Korvell::Networking::Websockets {

// A channel's states. Compare them with IsSame: states are matched ignoring case.
class ChannelStatus {
  public:
    static constexpr std::string_view Connected = "Connected";
    static constexpr std::string_view Closed = "Closed";
    static constexpr std::string_view Empty = "";       // not yet connected, or broken
    static constexpr std::string_view UnReg = "UnReg";  // being shut down for good

    static bool IsSame(std::string_view a, std::string_view b);
};

}  // namespace Korvell::Networking::Websockets
