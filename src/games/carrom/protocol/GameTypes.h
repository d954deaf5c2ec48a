#pragma once

#include <string_view>

namespace Korvell::Games::Carrom {

// The Carrom game types (a table's gameDefinition.gameType), the services' keys.
struct GameTypes {
    static constexpr std::string_view ClassicRegular = "classic_regular";
    static constexpr std::string_view ClassicBo3 = "classic_bo3";
    static constexpr std::string_view FreestyleRegular = "freestyle_regular";
    static constexpr std::string_view FreestyleBo3 = "freestyle_bo3";
};

// Why a match ended (a result's `cause`); the client only tells USER_NOT_ENTERED apart.
struct GameOverCause {
    static constexpr std::string_view FULL_SCORE = "FULL_SCORE";
    static constexpr std::string_view OPPONENT_LEFT = "OPPONENT_LEFT";
    static constexpr std::string_view OPPONENT_MISSED_3_TURNS = "OPPONENT_MISSED_3_TURNS";
    static constexpr std::string_view USER_NOT_ENTERED = "USER_NOT_ENTERED";
    static constexpr std::string_view OPPONENT_DISCONNECTED = "OPPONENT_DISCONNECTED";
};

}  // namespace Korvell::Games::Carrom
