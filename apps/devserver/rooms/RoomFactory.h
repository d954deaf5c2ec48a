#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/rooms/GameRoom.h"
#include "devserver/rooms/RoomRequest.h"

namespace Korvell::DevServer {

// The bodies a game's factory reads: the REST check-in (and reconnection) body,
// "con#" and "rcon#".
enum class RequestKind { CheckIn, Connect, Reconnect };

// What one game gives the server: its WebSocket path, the key that tells its check-in
// body apart, how its bodies are read and how its rooms are made. The server keeps one
// factory per game for its whole run, so a factory may hold what the game's rooms
// share (Ludo's dice). I/O thread only.
class RoomFactory {
  public:
    virtual ~RoomFactory() = default;

    // "ludo"; the admin state names each room's game with it.
    virtual std::string_view GameName() const = 0;
    // The WebSocket path of the game's rooms ("/ludo"), also given out in the check-in's nodeIP.
    virtual std::string_view SocketPath() const = 0;
    // A key that only this game's check-in body carries ("ludoModuleVersion").
    virtual std::string_view CheckInKey() const = 0;
    // Reads one of the game's bodies. nullopt with *error when the body is not one; the
    // caller answers with an error frame or a 400.
    virtual std::optional<RoomRequest> Read(RequestKind kind, std::string_view body, std::string* error) const = 0;
    // A new room for request.gameId, on the node whose load-balancer cookie is `cookie`.
    // The room runs its clocks and sends its frames through `host`.
    virtual std::unique_ptr<GameRoom> MakeRoom(RoomHost& host, const RoomRequest& request, std::string cookie) = 0;
};

}  // namespace Korvell::DevServer
