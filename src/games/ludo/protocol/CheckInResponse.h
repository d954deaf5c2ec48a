#pragma once

#include "session/protocol/CheckInResponse.h"

namespace Korvell::Games::Ludo {

// Answer of the REST check-in and reconnection requests.
using CheckInResponse = Session::CheckInResponse;

}  // namespace Korvell::Games::Ludo
