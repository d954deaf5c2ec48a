#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/rooms/GameRoom.h"
#include "devserver/rooms/RoomFactory.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer {

// The rooms of one game, keyed by game id, made by the game's factory, and the routing
// of the frames that arrive on the game's WebSocket path: heartbeats and the cookie
// step are answered here; "con#" and "rcon#" bind a peer to the room their game id
// names (one room per socket: a later one naming another room is refused with
// "error#"); every other frame goes to the peer's room. A room that has sent its
// result is kept for the grace period (late reconnections still get the result), then
// freed. The rooms reach the server through this registry. I/O thread only.
class RoomRegistry : private RoomHost {
  public:
    RoomRegistry(RoomHost& host, std::unique_ptr<RoomFactory> factory, const ServerOptions& options,
                 std::string hostAddress);
    ~RoomRegistry() override;
    RoomRegistry(const RoomRegistry&) = delete;
    RoomRegistry& operator=(const RoomRegistry&) = delete;

    std::string_view GameName() const { return factory_->GameName(); }
    std::string_view SocketPath() const { return factory_->SocketPath(); }
    std::string_view CheckInKey() const { return factory_->CheckInKey(); }
    // Reads a check-in or reconnection body of this game; nullopt with *error when it is not one.
    std::optional<RoomRequest> ReadCheckIn(std::string_view body, std::string* error) const;

    // The room a request names, made when missing (or when the old one has ended).
    GameRoom& RoomFor(const RoomRequest& request);
    GameRoom* Find(std::string_view gameId) const;
    std::vector<GameRoom*> Rooms() const;

    // The cookie to set in the upgrade answer: the room's when the request named a
    // known game id, else this node's.
    std::string CookieForUpgrade(std::string_view gameId) const;

    // The game id a peer has joined ("" before its connect message).
    std::string GameOf(PeerId peer) const;

    void OnFrame(PeerId peer, std::string_view frame);
    void OnPeerClosed(PeerId peer);

  private:
    struct Entry {
        std::unique_ptr<GameRoom> room;
        TimerId freeTimer = 0;
    };

    // True (with an error frame sent) when the peer's "con#" or "rcon#" names another
    // room than the one the peer sits in.
    bool SitsElsewhere(PeerId peer, std::string_view message, const std::string& gameId);
    void SendError(PeerId peer, std::string_view what);
    void Free(const std::string& gameId, const GameRoom* room);

    // RoomHost, as the rooms see it: everything is passed to the server; a finished room
    // is also set to be freed.
    void Send(PeerId peer, std::string frame) override;
    void Drop(PeerId peer) override;
    TimerId Schedule(double protocolSeconds, std::function<void()> action) override;
    void Cancel(TimerId timer) override;
    double Now() const override;
    bool WithholdConnectAck() const override;
    void RoomFinished(std::string_view gameId) override;
    void Log(std::string_view line) override;

    RoomHost& host_;
    std::unique_ptr<RoomFactory> factory_;
    const ServerOptions& options_;
    std::string hostAddress_;
    const std::string nodeCookie_ = "devnode-0";
    int roomsMade_ = 0;
    std::map<std::string, Entry, std::less<>> rooms_;
    std::map<PeerId, std::string> peerRoom_;
};

}  // namespace Korvell::DevServer
