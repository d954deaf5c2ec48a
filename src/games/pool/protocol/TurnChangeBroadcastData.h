#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvell::Games::Pool {

// Body of "turnchange": whose turn it is and how the table is to be set up for it.
struct TurnChangeBroadcastData {
    std::string gameId;
    std::int32_t turnId = 0;
    std::string activePlayer;
    float maxTurnTime = 0;    // seconds
    float remainingTime = 0;  // seconds
    bool isBreakingTurn = false;
    bool isCueBallInHand = false;
    std::int32_t lowestNumberedBall = 0;  // nine-ball: the ball to hit first
};

BOOST_DESCRIBE_STRUCT(TurnChangeBroadcastData, (), (gameId, turnId, activePlayer, maxTurnTime, remainingTime, isBreakingTurn, isCueBallInHand, lowestNumberedBall))

}  // namespace Korvell::Games::Pool
