#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Common {

// What is being played and for what stake, copied from the launch record by the
// game's launcher. Text fields that name the game are lower case.
struct GameDefinition {
    std::string authToken;  // secret: never logged unmasked
    std::string gameId;
    std::string poolID;
    std::string poolName;
    std::string appID;
    std::string gameType;  // service key: type + "_" + variant
    std::string gameTypePlatform;
    std::string gameVariant;
    float betAmount = 0;
    float winAmount = 0;
    float runnerupAmount = 0;
    std::string gameName;
    float assetBundleVersion = 0;  // the game's own content version, not the host's
    std::int32_t players = 0;
    std::int32_t player_count = 0;
    std::string awsAlbCookie;
    std::int32_t numberOfWinners = 0;
};

BOOST_DESCRIBE_STRUCT(GameDefinition, (),
                      (authToken, gameId, poolID, poolName, appID, gameType, gameTypePlatform, gameVariant,
                       betAmount, winAmount, runnerupAmount, gameName, assetBundleVersion, players,
                       player_count, awsAlbCookie, numberOfWinners))

}  // namespace Korvell::Common
