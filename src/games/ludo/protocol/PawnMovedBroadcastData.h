/*
 * Carries one reported pawn move together with the pawns it killed, in a form Boost.Describe can
 * walk member by member.
 */
#pragma once

#include "games/ludo/protocol/PawnInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvell::Games::Ludo {

// Body of "pawnMoved": a pawn moved, possibly killing others.
struct PawnMovedBroadcastData {
    std::string activePlayer;
    std::string gameId;
    std::int32_t turnId = 0;
    std::int32_t rolledNumber = 0;
    PawnInfo pawnMoved;
    std::vector<PawnInfo> pawnsKilled;
};

// A member missing from this list stays invisible to code that reflects over the struct.
BOOST_DESCRIBE_STRUCT(PawnMovedBroadcastData, (),
                      (activePlayer, gameId, turnId, rolledNumber, pawnMoved, pawnsKilled))

}  // namespace Korvell::Games::Ludo
