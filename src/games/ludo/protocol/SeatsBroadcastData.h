#pragma once

#include "games/ludo/protocol/Seat.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvell::Games::Ludo {

// Body of "seats": the seats are arranged.
struct SeatsBroadcastData {
    std::string gameId;
    std::vector<Seat> seats;
    std::int32_t noOfPawnsInBase = 0;
};

BOOST_DESCRIBE_STRUCT(SeatsBroadcastData, (), (gameId, seats, noOfPawnsInBase))

}  // namespace Korvell::Games::Ludo
