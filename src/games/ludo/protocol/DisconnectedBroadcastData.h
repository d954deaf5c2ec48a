#pragma once

#include "session/protocol/DisconnectedBroadcastData.h"

namespace Korvell::Games::Ludo {

// Body of "disconnected": another player dropped.
using DisconnectedBroadcastData = Session::DisconnectedBroadcastData;

}  // namespace Korvell::Games::Ludo
