/*
 * Tells whose turn it is, its number and its time in seconds; the numbers stay 0 and the strings
 * empty until they are filled.
 */
#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Carrom {

// Body of "turnchange".
struct TurnChangeBroadcastData {
    std::string gameId;
    std::int32_t turnId = 0;
    std::string activePlayer;
    float maxTurnTime = 0;  // seconds
    float remainingTime = 0;  // seconds
};

BOOST_DESCRIBE_STRUCT(TurnChangeBroadcastData, (), (gameId, turnId, activePlayer, maxTurnTime, remainingTime))

}  // namespace Korvell::Games::Carrom
