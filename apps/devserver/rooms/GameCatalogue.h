#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/rooms/RoomFactory.h"
#include "devserver/rooms/RoomRegistry.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer {

// The games the server hosts, one room registry per game factory, in the order the
// factories were registered. The WebSocket route picks a game by path, the REST
// check-in by the key its body carries. I/O thread only.
class GameCatalogue {
  public:
    // Throws std::invalid_argument without factories or when two share a path.
    GameCatalogue(RoomHost& host, std::vector<std::unique_ptr<RoomFactory>> factories,
                  const ServerOptions& options, const std::string& hostAddress);

    // The game whose path a request target names: the path alone, or followed by "/"
    // or a query. nullptr when no game is served there.
    RoomRegistry* ForTarget(std::string_view target) const;
    // The game whose check-in key the body carries; the first registered game when the
    // body names none (or is not a JSON object, which that game's reader then refuses).
    RoomRegistry& ForCheckIn(std::string_view body) const;
    const std::vector<std::unique_ptr<RoomRegistry>>& Games() const { return games_; }

  private:
    std::vector<std::unique_ptr<RoomRegistry>> games_;
};

}  // namespace Korvell::DevServer
