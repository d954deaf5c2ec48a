#pragma once

#include "games/ludo/protocol/BaseModel.h"
#include "session/protocol/DBLogEventData.h"

namespace Korvell::Games::Ludo {

// Body of "db#": a client-side log line reported to the server.
using DBLogEventData = Session::DBLogEventData<BaseModel>;

}  // namespace Korvell::Games::Ludo
