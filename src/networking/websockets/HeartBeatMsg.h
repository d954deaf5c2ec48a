#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Korvell::Networking::Websockets {

// The text a channel sends as its heartbeat.
struct HeartBeatMsg {
    std::string message = "G#";
};
BOOST_DESCRIBE_STRUCT(HeartBeatMsg, (), (message))

}  // namespace Korvell::Networking::Websockets
