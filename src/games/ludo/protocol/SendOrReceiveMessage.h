#pragma once

#include "games/ludo/protocol/BaseModel.h"
#include "session/protocol/SendOrReceiveMessage.h"

namespace Korvell::Games::Ludo {

// An emoji from a player: body of "sendMessage#" and of the server's "receiveMessage".
using SendOrReceiveMessage = Session::SendOrReceiveMessage<BaseModel>;

}  // namespace Korvell::Games::Ludo
