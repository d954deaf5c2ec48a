#pragma once

#include <string_view>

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

// The causes a result names; the client compares with three of them.
struct GameOverCause {
    static constexpr std::string_view FULL_SCORE = "FULL_SCORE";
    static constexpr std::string_view OPPONENT_LEFT = "OPPONENT_LEFT";
    static constexpr std::string_view OPPONENT_MISSED_3_TURNS = "OPPONENT_MISSED_3_TURNS";
    static constexpr std::string_view USER_NOT_ENTERED = "USER_NOT_ENTERED";
    static constexpr std::string_view OPPONENT_DISCONNECTED = "OPPONENT_DISCONNECTED";
    static constexpr std::string_view BALL8_POCKETED = "BALL8_POCKETED";
};

}  // namespace Korvell::Games::Pool
