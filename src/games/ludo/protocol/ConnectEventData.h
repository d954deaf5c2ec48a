#pragma once

#include "games/ludo/protocol/CheckInEventData.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// Body of "con#": the check-in fields, then the node the client connects to and
// the player's state.
struct ConnectEventData : CheckInEventData {
    std::string nodeIP;  // the WebSocket address in use
    std::string gpsState;
};

BOOST_DESCRIBE_STRUCT(ConnectEventData, (CheckInEventData), (nodeIP, gpsState))

}  // namespace Korvell::Games::Ludo
