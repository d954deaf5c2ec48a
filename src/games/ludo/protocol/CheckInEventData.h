#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Ludo {

// Body of the REST check-in and reconnection requests (sent without a protocol
// name), and the first part of the connect message.
struct CheckInEventData {
    std::string authToken;  // secret: never logged unmasked
    std::string gameId;
    std::string gametype;
    std::string userId;
    std::string poolId;
    std::string playerState;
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
    std::string ludoModuleVersion;  // the module's own version text
    float assetBundleVersion = 0;
    std::int32_t playerMode = 0;  // number of players at the table
};

BOOST_DESCRIBE_STRUCT(CheckInEventData, (),
                      (authToken, gameId, gametype, userId, poolId, playerState, playerName, profilePic,
                       playerBalance, betAmount, winAmount, deviceId, deviceOSVersion, deviceName, channel,
                       parentAppEnvironment, parentAppVersionNumber, ludoModuleVersion, assetBundleVersion,
                       playerMode))

}  // namespace Korvell::Games::Ludo
