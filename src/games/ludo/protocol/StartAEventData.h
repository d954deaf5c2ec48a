#pragma once

#include "games/ludo/protocol/BaseModel.h"
#include "session/protocol/TableEventData.h"

namespace Korvell::Games::Ludo {

// Body of "startA#", acknowledging an applied start.
using StartAEventData = Session::TableEventData<BaseModel>;

}  // namespace Korvell::Games::Ludo
