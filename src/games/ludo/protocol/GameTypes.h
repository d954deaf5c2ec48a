#pragma once

#include <string_view>

namespace Korvell::Games::Ludo {

// Ludo's service keys: a table's gameType (type + "_" + variant, lower case)
// selects the game service and encoder registered under one of these.
struct GameTypes {
    static constexpr std::string_view SpeedRegular = "speed_regular";
    static constexpr std::string_view ClassicRegular = "classic_regular";
};

}  // namespace Korvell::Games::Ludo
