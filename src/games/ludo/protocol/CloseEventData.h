#pragma once

#include "games/ludo/protocol/BaseModel.h"
#include "session/protocol/TableEventData.h"

namespace Korvell::Games::Ludo {

// Body of "close#": this player leaves the table.
using CloseEventData = Session::TableEventData<BaseModel>;

}  // namespace Korvell::Games::Ludo
