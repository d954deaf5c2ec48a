#pragma once

#include "games/ludo/protocol/BaseModel.h"
#include "session/protocol/DeviceEventData.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// Body of "refresh#", sent when the app returns to the foreground. Ludo adds the user id after the device.
struct RefreshEventData : Session::DeviceEventData<BaseModel> {
    std::string userId;
};

BOOST_DESCRIBE_STRUCT(RefreshEventData, (Session::DeviceEventData<BaseModel>), (userId))

}  // namespace Korvell::Games::Ludo
