#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Carrom {

// Body of "stime": the start countdown, the round (best of three) and the coin values
// (freestyle).
struct STimeBroadcastData {
    float startTime = 0;  // seconds
    std::int32_t roundId = 0;
    std::int32_t maxRounds = 0;
    std::string activePlayer;  // not used
    std::int32_t whiteValue = 0;
    std::int32_t blackValue = 0;
    std::int32_t redValue = 0;
    std::int32_t targetValue = 0;
};

BOOST_DESCRIBE_STRUCT(STimeBroadcastData, (), (startTime, roundId, maxRounds, activePlayer, whiteValue, blackValue, redValue, targetValue))

}  // namespace Korvell::Games::Carrom
