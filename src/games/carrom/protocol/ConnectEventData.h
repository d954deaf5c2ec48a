#pragma once

#include <boost/describe/class.hpp>

#include <string>

#include "games/carrom/protocol/CheckInEventData.h"

namespace Korvell::Games::Carrom {

// Body of "con#": the check-in record and the game server's address.
struct ConnectEventData : CheckInEventData {
    std::string nodeIP;

    BOOST_DESCRIBE_CLASS(ConnectEventData, (CheckInEventData), (nodeIP), (), ())
};

}  // namespace Korvell::Games::Carrom
