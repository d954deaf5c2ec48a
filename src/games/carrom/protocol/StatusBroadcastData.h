#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "games/carrom/protocol/Score.h"

namespace Korvell::Games::Carrom {

// Body of "status": a best-of-three round is over; the next one starts after the
// status countdown.
struct StatusBroadcastData {
    std::string gameId;
    std::int32_t roundId = 0;
    std::int32_t nextRoundId = 0;
    std::int32_t maxRounds = 0;
    std::vector<Score> scores;
    std::string roundWinner;
    std::string message;  // not used
    float remainingTime = 0;  // seconds
    float totalStatusTime = 0;  // seconds
};

BOOST_DESCRIBE_STRUCT(StatusBroadcastData, (), (gameId, roundId, nextRoundId, maxRounds, scores, roundWinner, message, remainingTime, totalStatusTime))

}  // namespace Korvell::Games::Carrom
