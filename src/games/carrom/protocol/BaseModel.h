#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Carrom {

// The fields most outbound records start with, copied from the table by the encoder
// (gameId, turnId, roundId, the local player's name and the active player).
struct BaseModel {
    std::string gameId;
    std::int32_t turnId = 0;
    std::int32_t roundId = 0;
    std::string playerName;
    std::string activePlayer;
};

BOOST_DESCRIBE_STRUCT(BaseModel, (), (gameId, turnId, roundId, playerName, activePlayer))

}  // namespace Korvell::Games::Carrom
