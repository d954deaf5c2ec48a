#pragma once

#include "session/queue/SessionCommand.h"

namespace Korvell::Games::Ludo {

// One received Ludo server message.
using GameCommand = Session::SessionCommand;

}  // namespace Korvell::Games::Ludo
