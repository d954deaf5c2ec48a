#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// Body of "stime": the start countdown begins.
struct STimeBroadcastData {
    float startTime = 0;  // seconds
    std::string activePlayer;
};

BOOST_DESCRIBE_STRUCT(STimeBroadcastData, (), (startTime, activePlayer))

}  // namespace Korvell::Games::Ludo
