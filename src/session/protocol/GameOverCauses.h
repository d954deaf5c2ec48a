#pragma once

#include <string_view>

namespace Korvell::Session {

// The result causes every game's server may send (a result's `cause`). A game's own
// table derives from this one and adds its own.
struct GameOverCauses {
    static constexpr std::string_view FULL_SCORE = "FULL_SCORE";
    static constexpr std::string_view OPPONENT_LEFT = "OPPONENT_LEFT";
    static constexpr std::string_view OPPONENT_MISSED_3_TURNS = "OPPONENT_MISSED_3_TURNS";
    static constexpr std::string_view USER_NOT_ENTERED = "USER_NOT_ENTERED";
    static constexpr std::string_view OPPONENT_DISCONNECTED = "OPPONENT_DISCONNECTED";
};

}  // namespace Korvell::Session
