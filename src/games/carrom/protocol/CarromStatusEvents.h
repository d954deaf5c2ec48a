#pragma once

#include <string_view>

namespace Korvell::Games::Carrom {

// Carrom's own status event names for the host.
struct CarromStatusEvents {
    static constexpr std::string_view PlayerSeated = "Carrom_c_Playerseated";
    static constexpr std::string_view TurnSkipped = "Carrom_c_Skipturn";
};

}  // namespace Korvell::Games::Carrom
