#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvell::Games::Pool {

// Body of "start" and of the "refresh" answer: the match begins (or is replayed) with the break seed.
struct StartBroadcastData {
    std::string gameId;
    std::string gameType;
    float seed = 0;
};

BOOST_DESCRIBE_STRUCT(StartBroadcastData, (), (gameId, gameType, seed))

}  // namespace Korvell::Games::Pool
