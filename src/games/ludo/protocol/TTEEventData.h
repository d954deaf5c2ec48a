#pragma once

#include "games/ludo/protocol/BaseModel.h"
#include "session/protocol/TableEventData.h"

namespace Korvell::Games::Ludo {

// Body of "tte#": this player's own turn time ran out.
using TTEEventData = Session::TableEventData<BaseModel>;

}  // namespace Korvell::Games::Ludo
