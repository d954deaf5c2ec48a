#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/rooms/RoomHost.h"
#include "games/pool/protocol/Seat.h"

namespace Korvell::DevServer::Pool {

// The two seats of a Pool table: who sits where, on which socket, and the frames that
// go to all of them. Runs on the server's I/O thread only.
class PoolSeats {
  public:
    struct Seat {
        std::string name;
        std::string profilePic;
        PeerId peer = 0;  // 0 while not connected
        bool bot = false;
        TimerId reconnectTimer = 0;
    };

    explicit PoolSeats(RoomHost& host) : host_(host) {}

    std::vector<Seat>& All() { return seats_; }
    const std::vector<Seat>& All() const { return seats_; }
    Seat& At(int seat) { return seats_[static_cast<std::size_t>(seat)]; }
    const Seat& At(int seat) const { return seats_[static_cast<std::size_t>(seat)]; }
    bool Full() const { return seats_.size() >= 2; }
    // The seat of a connected socket, or of a player (name ignoring case); -1 when none.
    int OfPeer(PeerId peer) const;
    int OfName(std::string_view name) const;
    std::optional<PeerId> PeerOf(std::string_view name) const;
    std::vector<PeerId> Peers() const;
    // A seated person (not a bot) with a socket.
    bool HumanConnected(int seat) const;

    int Add(std::string name, std::string profilePic, bool bot);
    void Remove(int seat) { seats_.erase(seats_.begin() + seat); }
    // The server-side player takes the free seat once a person sits down.
    void AddBotIfWanted(int bots);

    // A frame to every connected seat but `except`.
    void Broadcast(const std::string& frame, PeerId except = 0) const;
    // The wire's seats, in seat order.
    std::vector<Games::Pool::Seat> Records() const;
    // The body of "seats".
    std::string SeatsJson(const std::string& gameId) const;

  private:
    RoomHost& host_;
    std::vector<Seat> seats_;
};

}  // namespace Korvell::DevServer::Pool
