#pragma once

#include <boost/describe/class.hpp>

#include <string>

#include "games/carrom/protocol/CoinType.h"

namespace Korvell::Games::Carrom {

// The local player. The launcher sets userId and playerName; "start" (and "rcona" on
// classic tables) sets the coin colour from the server's white player.
struct GamePlayer {
    std::string userId;
    std::string playerName;
    std::string chips;
    std::string gender;
    std::string profilePicture;
    CoinType assignedCoinType = CoinType::White;
};

BOOST_DESCRIBE_STRUCT(GamePlayer, (), (userId, playerName, chips, gender, profilePicture, assignedCoinType))

}  // namespace Korvell::Games::Carrom
