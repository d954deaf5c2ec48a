#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Session {

// Body of "rcon#" and "refresh#": the game's BaseModel fields, then the device.
// Ludo adds the user id after it.
template <class BaseModel>
struct DeviceEventData : BaseModel {
    std::string deviceId;

    BOOST_DESCRIBE_CLASS(DeviceEventData, (BaseModel), (deviceId), (), ())
};

}  // namespace Korvell::Session
