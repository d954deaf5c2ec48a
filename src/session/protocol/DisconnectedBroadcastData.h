#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Session {

// Body of "disconnected": another player dropped.
struct DisconnectedBroadcastData {
    std::string disconnectedPlayer;
};

BOOST_DESCRIBE_STRUCT(DisconnectedBroadcastData, (), (disconnectedPlayer))

}  // namespace Korvell::Session
