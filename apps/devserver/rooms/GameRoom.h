#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/rooms/RoomHost.h"
#include "session/envelope/InboundMessage.h"

namespace Korvell::DevServer {

// Server-pushed notices the fault hooks can send to a player.
enum class FaultNotice { ReconnectFailed, NodeMismatch, Fraud, SeatCancel };

// One table of one game. The server routes a peer's frames to the room that the
// peer's connect ("con#") or reconnect ("rcon#") message named; the room owns the
// rules and the clocks. Each game implements its own room (Ludo first).
class GameRoom {
  public:
    virtual ~GameRoom() = default;

    virtual const std::string& GameId() const = 0;
    // The load-balancer cookie of the node holding this room.
    virtual const std::string& Cookie() const = 0;
    virtual bool Finished() const = 0;

    // A frame from a peer. Bad frames are answered with "error#" and the peer stays.
    virtual void OnFrame(PeerId peer, const Session::InboundMessage& message) = 0;
    // The peer's socket has closed.
    virtual void OnPeerClosed(PeerId peer) = 0;

    // Fault hooks: the peer of a seated player (name compared ignoring case).
    virtual std::optional<PeerId> PeerOf(std::string_view playerName) const = 0;
    virtual std::vector<PeerId> Peers() const = 0;
    virtual void SendNotice(PeerId peer, FaultNotice notice) = 0;
    // A short JSON description of the room for the admin endpoint.
    virtual std::string Describe() const = 0;
};

}  // namespace Korvell::DevServer
