#pragma once

#include "games/ludo/protocol/Seat.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvell::Games::Ludo {

// Body of "rcona": the reconnect was accepted.
struct RConAckData {
    std::string gameId;
    std::string gameType;
    std::int32_t roundId = 0;
    bool gameStarted = false;
    std::vector<Seat> seats;
    float counter = 0;  // seconds
};

BOOST_DESCRIBE_STRUCT(RConAckData, (), (gameId, gameType, roundId, gameStarted, seats, counter))

}  // namespace Korvell::Games::Ludo
