#pragma once

#include "games/ludo/protocol/BaseModel.h"

#include <boost/describe/class.hpp>

namespace Korvell::Games::Ludo {

// Body of "startA#", acknowledging an applied start.
struct StartAEventData : BaseModel {};

BOOST_DESCRIBE_STRUCT(StartAEventData, (BaseModel), ())

}  // namespace Korvell::Games::Ludo
