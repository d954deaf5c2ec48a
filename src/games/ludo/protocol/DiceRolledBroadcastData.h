#pragma once

#include "games/ludo/protocol/PawnInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvell::Games::Ludo {

// Body of "diceRolled": the dice result and the pawns that may move.
struct DiceRolledBroadcastData {
    std::string activePlayer;
    std::string gameId;
    std::int32_t turnId = 0;
    std::int32_t rolledNumber = 0;
    std::vector<PawnInfo> movablePawns;
};

BOOST_DESCRIBE_STRUCT(DiceRolledBroadcastData, (), (activePlayer, gameId, turnId, rolledNumber, movablePawns))

}  // namespace Korvell::Games::Ludo
