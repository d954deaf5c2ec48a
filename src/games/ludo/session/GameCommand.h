#pragma once

#include "session/queue/SessionCommand.h"

namespace Korvell::Games::Ludo {

// One received Ludo server message (fields in SessionCommand).
class GameCommand : public Session::SessionCommand {};

}  // namespace Korvell::Games::Ludo
