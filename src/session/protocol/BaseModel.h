#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Session {

// Fields most table-bound outbound records start with (Ludo's and Carrom's; Pool's own
// has no roundId). The encoder copies them from the table; turnId 0 and an empty
// activePlayer mean no turn has started.
struct BaseModel {
    std::string gameId;
    std::int32_t turnId = 0;
    std::int32_t roundId = 0;
    std::string playerName;    // this player's name
    std::string activePlayer;  // name of the player whose turn it is
};

BOOST_DESCRIBE_STRUCT(BaseModel, (), (gameId, turnId, roundId, playerName, activePlayer))

}  // namespace Korvell::Session
