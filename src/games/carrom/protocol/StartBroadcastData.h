#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "games/carrom/protocol/Score.h"

namespace Korvell::Games::Carrom {

// Body of "start" and "refresh".
struct StartBroadcastData {
    std::string gameId;
    std::string gameType;
    std::string whitePlayer;  // whose coins are the white ones
    float seed = 0;  // turns the board
    std::int32_t roundId = 0;
    std::vector<Score> scores;
    std::string activePlayer;
    std::int32_t whiteValue = 0;
    std::int32_t blackValue = 0;
    std::int32_t redValue = 0;
    std::int32_t targetValue = 0;
};

BOOST_DESCRIBE_STRUCT(StartBroadcastData, (), (gameId, gameType, whitePlayer, seed, roundId, scores, activePlayer, whiteValue, blackValue, redValue, targetValue))

}  // namespace Korvell::Games::Carrom
