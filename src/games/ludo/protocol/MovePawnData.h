#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Ludo {

// Body of "movePawn#": this player picks a pawn. activePlayer is always this
// player's own name, whatever the table's active player is.
struct MovePawnData {
    std::string activePlayer;
    std::string gameId;
    std::int32_t turnId = 0;
    std::int32_t selectedPawn = 0;  // index of the chosen pawn
    std::int32_t roundId = 0;
};

BOOST_DESCRIBE_STRUCT(MovePawnData, (), (activePlayer, gameId, turnId, selectedPawn, roundId))

}  // namespace Korvell::Games::Ludo
