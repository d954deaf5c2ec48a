#pragma once

#include "session/protocol/BaseModel.h"

namespace Korvell::Games::Ludo {

// Fields every table-bound Ludo request starts with: the shared ones. roundId stays 0
// unless a record says otherwise.
using BaseModel = Session::BaseModel;

}  // namespace Korvell::Games::Ludo
