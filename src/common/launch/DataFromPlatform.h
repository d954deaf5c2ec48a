#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Common {

// The launch record the host hands over in callFromPlatform, as JSON text. Keys are
// the host's; unknown keys are ignored and missing ones keep the defaults below.
// Numbers and booleans may arrive bare or quoted, text fields may arrive as bare numbers.
struct DataFromPlatform {
    std::string auth_token;  // secret: never log a text that holds it unmasked
    std::string user_id;
    std::string player_name;
    std::string api_key;
    std::string game_id;
    std::string game_type;
    std::string game_variant;
    std::string game_name;
    bool is_real = false;
    std::string appID;
    std::string poolID;
    std::string poolName;
    float bet_amount = 0;
    float winning_amount = 0;
    float runnerup_amount = 0;
    float heartbeat_interval = 0;
    std::string os_version;
    std::string device_name;
    std::string channel_name;
    std::string parentapp_environment;
    std::string parentapp_versionnumber;
    std::string device_id;
    bool isPracticeGame = false;
    std::string asset_bundle_path;
    float asset_bundle_version = 0;
    std::int32_t player_count = 0;
    std::string player_state;
    std::string profilePic;
    std::string awsAlbCookie;
    std::string player_type;
    std::int32_t number_of_winners = 0;
    bool isLogsEnabled = false;
};

BOOST_DESCRIBE_STRUCT(DataFromPlatform, (),
                      (auth_token, user_id, player_name, api_key, game_id, game_type, game_variant, game_name,
                       is_real, appID, poolID, poolName, bet_amount, winning_amount, runnerup_amount,
                       heartbeat_interval, os_version, device_name, channel_name, parentapp_environment,
                       parentapp_versionnumber, device_id, isPracticeGame, asset_bundle_path,
                       asset_bundle_version, player_count, player_state, profilePic, awsAlbCookie,
                       player_type, number_of_winners, isLogsEnabled))

}  // namespace Korvell::Common
