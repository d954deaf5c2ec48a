#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Ludo {

// Body of "cona": the connect was accepted, with the match's rules.
struct ConnectAckData {
    std::string gameId;
    std::string playerName;
    float counter = 0;  // seconds left before the match is cancelled
    std::int32_t gameTime = 0;
    std::int32_t turnTime = 0;
    std::int32_t totalLives = 0;
    std::int32_t pointsForTile = 0;
    std::string multipliers;
    std::string buildTime;
    std::int32_t pawnsRequiredToWin = 0;
    std::int32_t diceNumberToRoll = 0;
};

BOOST_DESCRIBE_STRUCT(ConnectAckData, (),
                      (gameId, playerName, counter, gameTime, turnTime, totalLives, pointsForTile,
                       multipliers, buildTime, pawnsRequiredToWin, diceNumberToRoll))

}  // namespace Korvell::Games::Ludo
