#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/pool/protocol/Seat.h"

namespace Korvell::Games::Pool {

// Body of "seats": who sits at the table.
struct SeatsBroadcastData {
    std::string gameId;
    std::vector<Seat> seats;
};

BOOST_DESCRIBE_STRUCT(SeatsBroadcastData, (), (gameId, seats))

}  // namespace Korvell::Games::Pool
