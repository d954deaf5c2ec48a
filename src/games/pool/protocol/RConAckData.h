#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/pool/protocol/Seat.h"
#include "games/pool/protocol/TurnFinishedBroadcastData.h"

namespace Korvell::Games::Pool {

// Body of "rcona": the state a reconnecting client rebuilds its table from.
struct RConAckData : TurnFinishedBroadcastData {
    std::string gameId;
    std::string gameType;
    bool gameStarted = false;
    std::int32_t selectedPocketId = 0;  // not used
    std::vector<Seat> seats;
    std::vector<Ball> pocketedBalls;
    float counter = 0;  // seconds of the wait for the opponent
    bool isBreakingTurn = false;
};

BOOST_DESCRIBE_STRUCT(RConAckData, (TurnFinishedBroadcastData), (gameId, gameType, gameStarted, selectedPocketId, seats, pocketedBalls, counter, isBreakingTurn))

}  // namespace Korvell::Games::Pool
