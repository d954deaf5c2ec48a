#pragma once

#include <string_view>

namespace Korvell::Games::Carrom {

// The `event_name` texts of Carrom's own status events (the common ones are in
// Common::GameStatusEvents). Carrom sends them as common status events.
struct CarromGameStatusEvents {
    static constexpr std::string_view PlayerSeated = "Carrom_c_Playerseated";  // seats arranged
    static constexpr std::string_view TurnSkipped = "Carrom_c_Skipturn";       // a turn was skipped
};

}  // namespace Korvell::Games::Carrom
