#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Carrom {

// Body of "cona" (also read as the shared ConATimerBroadcastData for its counter).
struct ConnectAckData {
    std::string gameId;
    std::string playerName;
    float counter = 0;  // seconds of the wait for an opponent
};

BOOST_DESCRIBE_STRUCT(ConnectAckData, (), (gameId, playerName, counter))

}  // namespace Korvell::Games::Carrom
