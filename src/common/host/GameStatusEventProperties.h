#pragma once

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace Korvell::Common {

struct BaseTable;

// `event_properties` of a status event: who and what, copied from the running table.
// A game with richer properties derives from it, names its event class for the log and
// hides FillFrom with its own (which calls this one first).
struct GameStatusEventProperties {
    static constexpr std::string_view kEventClass = "GameStatusEvent";

    std::string game_name;
    std::string player_name;
    std::string game_id;
    std::string channel_name;
    std::string device_name;
    std::string os_version;
    float asset_bundle_version = 0;
    std::string nodeIP;
    std::string message;

    void FillFrom(const BaseTable& table, std::string_view eventMessage);
};

BOOST_DESCRIBE_STRUCT(GameStatusEventProperties, (),
                      (game_name, player_name, game_id, channel_name, device_name, os_version,
                       asset_bundle_version, nodeIP, message))

}  // namespace Korvell::Common
