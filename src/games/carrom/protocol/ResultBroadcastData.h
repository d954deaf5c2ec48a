/*
 * Carries a match's outcome as plain data with no checks of its own; fields left out of the
 * describe list are invisible to reflection.
 */
#pragma once

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

#include "games/carrom/protocol/Score.h"

namespace Korvell::Games::Carrom {

// Body of "result".
struct ResultBroadcastData {
    std::string gameId;
    std::vector<Score> scores;
    std::string cause;  // a GameOverCause text
    std::string winnerName;
};

BOOST_DESCRIBE_STRUCT(ResultBroadcastData, (), (gameId, scores, cause, winnerName))

}  // namespace Korvell::Games::Carrom
