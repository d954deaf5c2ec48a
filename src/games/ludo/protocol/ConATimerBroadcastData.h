#pragma once

#include "session/protocol/ConATimerBroadcastData.h"

namespace Korvell::Games::Ludo {

// A connect-ack countdown update.
using ConATimerBroadcastData = Session::ConATimerBroadcastData;

}  // namespace Korvell::Games::Ludo
