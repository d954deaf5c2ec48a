#pragma once

#include "games/ludo/board/PawnType.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// The local player of a Ludo table. The launcher fills userId, playerState,
// playerName and profilePicture; the seats message sets assignedPawnType and
// profilePicture.
struct GamePlayer {
    std::string userId;
    std::string playerState;
    std::string playerName;
    std::string chips;
    std::string gender;
    std::string profilePicture;
    std::string assignedPawnType;

    // The colour named by assignedPawnType (none until seats arrive).
    PawnType pawnType() const { return ParsePawnType(assignedPawnType); }
};

BOOST_DESCRIBE_STRUCT(GamePlayer, (),
                      (userId, playerState, playerName, chips, gender, profilePicture, assignedPawnType))

}  // namespace Korvell::Games::Ludo
