#pragma once

#include "games/ludo/protocol/BaseModel.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// Body of "rcon#", sent on every connect of a channel after the first.
struct ReconnectEventData : BaseModel {
    std::string deviceId;
    std::string userId;
};

BOOST_DESCRIBE_STRUCT(ReconnectEventData, (BaseModel), (deviceId, userId))

}  // namespace Korvell::Games::Ludo
