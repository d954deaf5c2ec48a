#pragma once

#include "session/protocol/BaseModel.h"

namespace Korvell::Games::Carrom {

// Fields most outbound Carrom records start with: the shared ones, roundId from the table.
using BaseModel = Session::BaseModel;

}  // namespace Korvell::Games::Carrom
