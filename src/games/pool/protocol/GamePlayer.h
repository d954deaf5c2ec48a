#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Pool {

// The local player of a Pool table. The launcher fills the names; every "turnfinished"
// sets assignedBallType (a BallType) from the local player's score.
struct GamePlayer {
    std::string userId;
    std::string playerName;
    std::string chips;
    std::string gender;
    std::string profilePicture;
    std::int32_t assignedBallType = 0;
};

BOOST_DESCRIBE_STRUCT(GamePlayer, (), (userId, playerName, chips, gender, profilePicture, assignedBallType))

}  // namespace Korvell::Games::Pool
