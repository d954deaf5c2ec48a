#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Pool {

// Fields every table-bound Pool request starts with.
struct BaseModel {
    std::string gameId;
    std::int32_t turnId = 0;
    std::string playerName;    // this player's name
    std::string activePlayer;  // name of the player whose turn it is
};

BOOST_DESCRIBE_STRUCT(BaseModel, (), (gameId, turnId, playerName, activePlayer))

}  // namespace Korvell::Games::Pool
