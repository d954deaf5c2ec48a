#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "games/carrom/protocol/Coin.h"

namespace Korvell::Games::Carrom {

// One player's score line: "turnfinished", "rcona", "status", "start" and "result".
struct Score {
    std::string playerName;
    bool queenPocketed = false;
    bool queenCovered = false;
    std::int32_t totalScore = 0;
    std::int32_t turnScore = 0;
    bool turnSkipped = false;
    std::int32_t remainingSkips = 0;
    std::string message;
    std::int32_t roundsWon = 0;  // best of three
    std::vector<Coin> pocketedCoins;
};

BOOST_DESCRIBE_STRUCT(Score, (), (playerName, queenPocketed, queenCovered, totalScore, turnScore, turnSkipped, remainingSkips, message, roundsWon, pocketedCoins))

}  // namespace Korvell::Games::Carrom
