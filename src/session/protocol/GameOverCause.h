#pragma once

#include <string_view>

namespace Korvell::Session {

// The texts the server puts in a result's `cause` in every game; a game adds its own.
// The client tells only USER_NOT_ENTERED apart (nobody is paid, the users stay empty).
struct GameOverCause {
    static constexpr std::string_view FULL_SCORE = "FULL_SCORE";
    static constexpr std::string_view OPPONENT_LEFT = "OPPONENT_LEFT";
    static constexpr std::string_view OPPONENT_MISSED_3_TURNS = "OPPONENT_MISSED_3_TURNS";
    static constexpr std::string_view USER_NOT_ENTERED = "USER_NOT_ENTERED";
    static constexpr std::string_view OPPONENT_DISCONNECTED = "OPPONENT_DISCONNECTED";
};

}  // namespace Korvell::Session
