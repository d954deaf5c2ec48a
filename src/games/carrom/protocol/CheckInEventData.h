#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Carrom {

// The REST check-in and reconnection body, and the head of "con#".
struct CheckInEventData {
    std::string authToken;
    std::string gameId;
    std::string gametype;
    std::string userId;
    std::string playerName;
    std::string profilePic;
    std::string playerBalance;
    float betAmount = 0;
    float winAmount = 0;  // 0 in the check-in
    std::string deviceId;
    std::string deviceOSVersion;
    std::string deviceName;
    std::string channel;
    std::string parentAppEnvironment;
    std::string parentAppVersionNumber;
    std::string carromModuleVersion;
    float assetBundleVersion = 0;  // 0 in the check-in
};

BOOST_DESCRIBE_STRUCT(CheckInEventData, (), (authToken, gameId, gametype, userId, playerName, profilePic, playerBalance, betAmount, winAmount, deviceId, deviceOSVersion, deviceName, channel, parentAppEnvironment, parentAppVersionNumber, carromModuleVersion, assetBundleVersion))

}  // namespace Korvell::Games::Carrom
