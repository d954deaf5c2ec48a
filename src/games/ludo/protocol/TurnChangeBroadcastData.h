#pragma once

#include "games/ludo/protocol/Player.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvell::Games::Ludo {

// Body of "turnchange": the next turn.
struct TurnChangeBroadcastData {
    std::string gameId;
    std::int32_t turnId = 0;
    std::string activePlayer;
    float maxTurnTime = 0;    // seconds
    float remainingTime = 0;  // seconds
    std::vector<Player> players;
    float gameTime = 0;  // seconds left in the match
    bool isGameOver = false;
};

BOOST_DESCRIBE_STRUCT(TurnChangeBroadcastData, (),
                      (gameId, turnId, activePlayer, maxTurnTime, remainingTime, players, gameTime,
                       isGameOver))

}  // namespace Korvell::Games::Ludo
