#pragma once

#include <string_view>

#include "session/protocol/GameOverCauses.h"

namespace Korvell::Games::Pool {

// Pool's game types: the table's gameDefinition.gameType and the service keys.
struct GameTypes {
    static constexpr std::string_view Classic = "classic_regular";        // eight-ball match
    static constexpr std::string_view Classic_Practice = "classic";       // eight-ball practice
    static constexpr std::string_view NineBall = "9ballpool_regular";     // nine-ball match
    static constexpr std::string_view NineBall_Practice = "9ballpool";    // nine-ball practice
    static constexpr std::string_view Freestyle = "freestyle";            // registered in the locators only
    static constexpr std::string_view Play = "play";                      // free-play locators only
};

// The causes a result names: the shared ones and Pool's; the client compares with
// "USER_NOT_ENTERED", "OPPONENT_LEFT" and "OPPONENT_MISSED_3_TURNS".
struct GameOverCause : Session::GameOverCauses {
    static constexpr std::string_view BALL8_POCKETED = "BALL8_POCKETED";
};

}  // namespace Korvell::Games::Pool
