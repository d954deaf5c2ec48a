#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvell::Games::Pool {

// Body of "sendMessage#" and of the server's "receiveMessage": an emoji from a player.
struct SendOrReceiveMessage {
    std::string gameId;
    std::string playerName;
    std::string contentId;
};

BOOST_DESCRIBE_STRUCT(SendOrReceiveMessage, (), (gameId, playerName, contentId))

}  // namespace Korvell::Games::Pool
