#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// Body of "start" and of "refresh": the match starts (or is replayed).
struct StartBroadcastData {
    std::string gameId;
    std::string gameType;
    float gameTime = 0;  // seconds
};

BOOST_DESCRIBE_STRUCT(StartBroadcastData, (), (gameId, gameType, gameTime))

}  // namespace Korvell::Games::Ludo
