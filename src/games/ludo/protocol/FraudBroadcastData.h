#pragma once

#include "session/protocol/FraudBroadcastData.h"

namespace Korvell::Games::Ludo {

// Body of "fraud".
using FraudBroadcastData = Session::FraudBroadcastData;

}  // namespace Korvell::Games::Ludo
