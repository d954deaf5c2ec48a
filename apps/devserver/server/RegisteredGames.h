#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "devserver/rooms/RoomFactory.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer {

using GameFactories = std::vector<std::unique_ptr<RoomFactory>>;
// Makes the factories of the games a server hosts, from the server's options (which
// outlive them).
using GameList = std::function<GameFactories(const ServerOptions&)>;

// The games registered in the build, one factory each, in registration order (Ludo
// first: a check-in body that names no game is Ludo's). The list is generated from
// each game's game.cmake.
GameFactories RegisteredGames(const ServerOptions& options);

}  // namespace Korvell::DevServer
