#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Session {

// Answer of the REST check-in and reconnection requests of every game. Only status,
// nodeIP and (where a game has the cookie step) awsalbcookie are used.
struct CheckInResponse {
    std::string awsalbcookie;  // load-balancer cookie value
    std::string nodeIP;        // the game server's WebSocket address
    std::string gameId;
    std::int32_t status = 0;  // 200 means success
};

BOOST_DESCRIBE_STRUCT(CheckInResponse, (), (awsalbcookie, nodeIP, gameId, status))

}  // namespace Korvell::Session
