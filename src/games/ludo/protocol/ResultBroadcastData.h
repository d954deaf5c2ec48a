#pragma once

#include "games/ludo/protocol/Player.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace Korvell::Games::Ludo {

// Body of "result": the match result. cause is one of GameOverCause.
struct ResultBroadcastData {
    std::string gameId;
    std::vector<Player> players;
    std::string cause;
    std::vector<std::string> winners;  // player names
};

BOOST_DESCRIBE_STRUCT(ResultBroadcastData, (), (gameId, players, cause, winners))

}  // namespace Korvell::Games::Ludo
