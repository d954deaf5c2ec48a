#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Session {

// Body of "ps#", sent at the start countdown's trigger tick.
struct PsEventData {
    std::string gameId;
    std::string playerName;
};

BOOST_DESCRIBE_STRUCT(PsEventData, (), (gameId, playerName))

}  // namespace Korvell::Session
