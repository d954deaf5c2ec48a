#pragma once

#include "games/ludo/protocol/BaseModel.h"
#include "session/protocol/DeviceEventData.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// Body of "rcon#", sent on every connect of a channel after the first. Ludo adds the user id after the device.
struct ReconnectEventData : Session::DeviceEventData<BaseModel> {
    std::string userId;
};

BOOST_DESCRIBE_STRUCT(ReconnectEventData, (Session::DeviceEventData<BaseModel>), (userId))

}  // namespace Korvell::Games::Ludo
