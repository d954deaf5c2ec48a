/*
 * Pairs a game id with its Seat records, an empty list until filled, and describes both for
 * reflection.
 */
#pragma once

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

#include "games/carrom/protocol/Seat.h"

namespace Korvell::Games::Carrom {

// Body of "seats".
struct SeatsBroadcastData {
    std::string gameId;
    std::vector<Seat> seats;
};

BOOST_DESCRIBE_STRUCT(SeatsBroadcastData, (), (gameId, seats))

}  // namespace Korvell::Games::Carrom
