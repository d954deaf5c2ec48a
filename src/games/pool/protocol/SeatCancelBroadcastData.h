#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvell::Games::Pool {

// Body of "seatcancel": a player left before or during the match.
struct SeatCancelBroadcastData {
    std::string gameId;
    std::string leftPlayer;
};

BOOST_DESCRIBE_STRUCT(SeatCancelBroadcastData, (), (gameId, leftPlayer))

}  // namespace Korvell::Games::Pool
