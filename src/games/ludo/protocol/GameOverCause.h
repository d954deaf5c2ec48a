#pragma once

#include <string_view>

#include "session/protocol/GameOverCauses.h"

namespace Korvell::Games::Ludo {

// The texts the server puts in ResultBroadcastData::cause: the shared ones and Ludo's.
struct GameOverCause : Session::GameOverCauses {
    static constexpr std::string_view GAME_TIME_OVER = "GAME_TIME_OVER";
    static constexpr std::string_view TAKE_SEAT_FAIL = "TAKE_SEAT_FAIL";
};

}  // namespace Korvell::Games::Ludo
