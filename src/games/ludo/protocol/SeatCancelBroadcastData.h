#pragma once

#include "games/ludo/board/PawnType.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// Body of "seatcancel": a seat was cancelled.
struct SeatCancelBroadcastData {
    std::string gameId;
    std::string leftPlayer;
    std::string assignedPawnType;  // colour name, see pawnType()

    // Colour named by assignedPawnType: case-sensitive lower-case name, else none.
    PawnType pawnType() const noexcept { return ParsePawnType(assignedPawnType); }
};

BOOST_DESCRIBE_STRUCT(SeatCancelBroadcastData, (), (gameId, leftPlayer, assignedPawnType))

}  // namespace Korvell::Games::Ludo
