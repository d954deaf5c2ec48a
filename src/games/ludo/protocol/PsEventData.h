#pragma once

#include "session/protocol/PsEventData.h"

namespace Korvell::Games::Ludo {

// Body of "ps#", sent at the start countdown's trigger tick.
using PsEventData = Session::PsEventData;

}  // namespace Korvell::Games::Ludo
