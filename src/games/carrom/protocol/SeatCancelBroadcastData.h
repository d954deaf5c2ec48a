/*
 * Holds two strings, both empty until filled and both described by name for Boost reflection.
 */
#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Carrom {

// Body of "seatcancel".
struct SeatCancelBroadcastData {
    std::string gameId;
    std::string leftPlayer;
};

BOOST_DESCRIBE_STRUCT(SeatCancelBroadcastData, (), (gameId, leftPlayer))

}  // namespace Korvell::Games::Carrom
