#pragma once

#include "session/channel/GameIO.h"

namespace Korvell::Games::Ludo {

// Ludo's game channel is the shared one; the cookie step before "con#" is Ludo's
// connect policy (see ApplicationContainer).
using GameIO = Session::GameIO;

}  // namespace Korvell::Games::Ludo
