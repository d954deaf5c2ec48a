#pragma once

#include <string>

namespace Korvell::DevServer {

// The game-neutral head of a check-in, "con#" or "rcon#" body: what the registry and
// the REST side need to find or make a room. Every game's bodies carry gameId,
// gametype and playerName; `players` is Ludo's playerMode (0 where a game's body has
// none, and in reconnect bodies). Each game's factory reads its own records into it.
struct RoomRequest {
    std::string gameId;
    std::string gameType;
    int players = 0;
    std::string playerName;
};

}  // namespace Korvell::DevServer
