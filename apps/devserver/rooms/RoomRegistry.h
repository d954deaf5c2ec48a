#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/rooms/GameRoom.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer {

// The rooms of the server, keyed by game id, and the routing of WebSocket frames:
// heartbeats and the cookie step are answered here; "con#" and "rcon#" bind a peer
// to the room their game id names; every other frame goes to the peer's room.
// I/O thread only.
class RoomRegistry {
  public:
    RoomRegistry(RoomHost& host, const ServerOptions& options, std::string hostAddress);

    // The room a check-in names, made when missing (or when the old one has ended).
    GameRoom& RoomFor(const std::string& gameId, const std::string& gameType, int players);
    GameRoom* Find(std::string_view gameId) const;
    std::vector<GameRoom*> Rooms() const;

    // The cookie to set in the upgrade answer: the room's when the request named a
    // known game id, else this node's.
    std::string CookieForUpgrade(std::string_view gameId) const;
    const std::string& NodeCookie() const { return nodeCookie_; }

    // The game id a peer has joined ("" before its connect message).
    std::string GameOf(PeerId peer) const;

    void OnFrame(PeerId peer, std::string_view frame);
    void OnPeerClosed(PeerId peer);

  private:
    void SendError(PeerId peer, std::string_view what);

    RoomHost& host_;
    const ServerOptions& options_;
    std::string hostAddress_;
    std::string nodeCookie_ = "devnode-0";
    int roomsMade_ = 0;
    std::map<std::string, std::unique_ptr<GameRoom>, std::less<>> rooms_;
    std::map<PeerId, std::string> peerRoom_;
};

}  // namespace Korvell::DevServer
