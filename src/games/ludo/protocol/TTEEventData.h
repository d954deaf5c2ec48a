#pragma once

#include "games/ludo/protocol/BaseModel.h"

#include <boost/describe/class.hpp>

namespace Korvell::Games::Ludo {

// Body of "tte#": this player's own turn time ran out.
struct TTEEventData : BaseModel {};

BOOST_DESCRIBE_STRUCT(TTEEventData, (BaseModel), ())

}  // namespace Korvell::Games::Ludo
