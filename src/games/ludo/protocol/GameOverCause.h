#pragma once

#include <string_view>

namespace Korvell::Games::Ludo {

// The texts the server puts in ResultBroadcastData::cause.
struct GameOverCause {
    static constexpr std::string_view FULL_SCORE = "FULL_SCORE";
    static constexpr std::string_view OPPONENT_LEFT = "OPPONENT_LEFT";
    static constexpr std::string_view OPPONENT_MISSED_3_TURNS = "OPPONENT_MISSED_3_TURNS";
    static constexpr std::string_view USER_NOT_ENTERED = "USER_NOT_ENTERED";
    static constexpr std::string_view OPPONENT_DISCONNECTED = "OPPONENT_DISCONNECTED";
    static constexpr std::string_view GAME_TIME_OVER = "GAME_TIME_OVER";
    static constexpr std::string_view TAKE_SEAT_FAIL = "TAKE_SEAT_FAIL";
};

}  // namespace Korvell::Games::Ludo
