/*
 * Groups three text fields about the device a launch came from and describes them to
 * Boost.Describe, so generic code can list them.
 */
#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Common {

struct DeviceInfo {
    std::string deviceId;
    std::string deviceOSVersion;
    std::string deviceName;
};

BOOST_DESCRIBE_STRUCT(DeviceInfo, (), (deviceId, deviceOSVersion, deviceName))

}  // namespace Korvell::Common
