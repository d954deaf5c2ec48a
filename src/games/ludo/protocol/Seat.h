#pragma once

#include "games/ludo/board/PawnType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Ludo {

// One seat at the table as the server arranged it.
struct Seat {
    std::string playerName;
    std::string profilePic;
    std::string assignedPawnType;  // colour name, see pawnType()
    std::int32_t playerIndex = 0;

    // Colour named by assignedPawnType: case-sensitive lower-case name, else none.
    PawnType pawnType() const noexcept { return ParsePawnType(assignedPawnType); }
};

BOOST_DESCRIBE_STRUCT(Seat, (), (playerName, profilePic, assignedPawnType, playerIndex))

}  // namespace Korvell::Games::Ludo
