#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Korvell::DevServer {

// A connected WebSocket peer, numbered by the server (never 0).
using PeerId = std::uint64_t;
using TimerId = std::uint64_t;

// What a room may ask of the server. All calls happen on the server's one I/O
// thread, and every callback the host makes runs there too.
class RoomHost {
  public:
    virtual ~RoomHost() = default;

    // Sends one text frame (the server appends the line feed and logs it). A peer
    // that has gone is skipped silently.
    virtual void Send(PeerId peer, std::string frame) = 0;
    // Closes a peer's socket at once, as a lost connection would.
    virtual void Drop(PeerId peer) = 0;
    // Runs `action` after `protocolSeconds`, scaled by the server's time scale.
    virtual TimerId Schedule(double protocolSeconds, std::function<void()> action) = 0;
    virtual void Cancel(TimerId timer) = 0;
    // Seconds of protocol time since the server started (scaled back from real time).
    virtual double Now() const = 0;
    // True while the fault hooks ask for "cona" to be withheld.
    virtual bool WithholdConnectAck() const = 0;
    // A room has sent its result.
    virtual void RoomFinished(std::string_view gameId) = 0;
    virtual void Log(std::string_view line) = 0;
};

}  // namespace Korvell::DevServer
