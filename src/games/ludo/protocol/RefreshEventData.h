#pragma once

#include "games/ludo/protocol/BaseModel.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// Body of "refresh#", sent when the app returns to the foreground.
struct RefreshEventData : BaseModel {
    std::string deviceId;
    std::string userId;
};

BOOST_DESCRIBE_STRUCT(RefreshEventData, (BaseModel), (deviceId, userId))

}  // namespace Korvell::Games::Ludo
