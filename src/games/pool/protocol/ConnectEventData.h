/*
 * Holds the identity, stake, device and version fields that a client sends when it connects or
 * checks in. It is plain data: the struct gives the defaults, and the description below it exposes
 * the members by name to generic code.
 */
#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvell::Games::Pool {

// Body of "con#" and of the REST check-in and reconnection: every field always written, in this order.
struct ConnectEventData {
    std::string authToken;
    std::string gameId;
    std::string gametype;
    std::string userId;
    std::string playerName;
    std::string profilePic;
    std::string playerBalance;
    float betAmount = 0;
    float winAmount = 0;
    std::string deviceId;
    std::string deviceOSVersion;
    std::string deviceName;
    std::string channel;
    std::string parentAppEnvironment;
    std::string parentAppVersionNumber;
    std::string poolModuleVersion;
    std::string nodeIP;
    float assetBundleVersion = 0;
};

// A new member must be added here too, in its wire position; a member missing from this list is
// invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(ConnectEventData, (), (authToken, gameId, gametype, userId, playerName, profilePic, playerBalance, betAmount, winAmount, deviceId, deviceOSVersion, deviceName, channel, parentAppEnvironment, parentAppVersionNumber, poolModuleVersion, nodeIP, assetBundleVersion))

}  // namespace Korvell::Games::Pool
