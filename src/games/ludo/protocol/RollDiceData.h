#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Ludo {

// Body of "rollDice#": this player rolls on their own turn.
struct RollDiceData {
    std::string activePlayer;
    std::string gameId;
    std::int32_t turnId = 0;
    std::int32_t roundId = 0;
};

BOOST_DESCRIBE_STRUCT(RollDiceData, (), (activePlayer, gameId, turnId, roundId))

}  // namespace Korvell::Games::Ludo
