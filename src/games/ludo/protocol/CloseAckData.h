#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// Body of "closea": a player left the table.
struct CloseAckData {
    std::string gameId;
    std::string leftPlayer;
};

BOOST_DESCRIBE_STRUCT(CloseAckData, (), (gameId, leftPlayer))

}  // namespace Korvell::Games::Ludo
