#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Ludo {

// Body of "pawnMovedA#": this player's own pawn has finished its move.
struct PawnMovedAckData {
    std::string activePlayer;  // the moved pawn's player
    std::string gameId;
    std::int32_t turnId = 0;
    std::int32_t movedPawnId = 0;  // index of the moved pawn
    std::int32_t roundId = 0;
};

BOOST_DESCRIBE_STRUCT(PawnMovedAckData, (), (activePlayer, gameId, turnId, movedPawnId, roundId))

}  // namespace Korvell::Games::Ludo
