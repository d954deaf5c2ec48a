#pragma once

#include "games/ludo/protocol/BaseModel.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// An emoji from a player: body of "sendMessage#" and of the server's
// "receiveMessage".
struct SendOrReceiveMessage : BaseModel {
    std::string emojiId;
};

BOOST_DESCRIBE_STRUCT(SendOrReceiveMessage, (BaseModel), (emojiId))

}  // namespace Korvell::Games::Ludo
