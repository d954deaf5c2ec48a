#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/pool/protocol/Score.h"

namespace Korvell::Games::Pool {

// Body of "result": the end of the match.
struct ResultBroadcastData {
    std::string gameId;
    std::vector<Score> scores;
    std::string cause;  // a GameOverCause text
    std::string winnerName;
};

BOOST_DESCRIBE_STRUCT(ResultBroadcastData, (), (gameId, scores, cause, winnerName))

}  // namespace Korvell::Games::Pool
