#pragma once

#include "games/ludo/protocol/BaseModel.h"

#include <boost/describe/class.hpp>

namespace Korvell::Games::Ludo {

// Body of "close#": this player leaves the table.
struct CloseEventData : BaseModel {};

BOOST_DESCRIBE_STRUCT(CloseEventData, (BaseModel), ())

}  // namespace Korvell::Games::Ludo
