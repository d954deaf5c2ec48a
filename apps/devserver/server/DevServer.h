#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "devserver/server/RegisteredGames.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer {

class DevServerCore;

// The development game server: REST (check-in, reconnection, issue reports), each
// game's WebSocket at its path ("/ludo") and the loopback-only admin endpoint
// ("/admin/...") on one port, all on one I/O thread. Start binds; Run serves until Stop (any thread), a
// signal (after HandleSignals) or, with exitAfterMatch, the first result.
class DevServer {
  public:
    // Hosts the games registered in the build.
    explicit DevServer(ServerOptions options);
    // Hosts the games `games` makes (tests plug a game in this way).
    DevServer(ServerOptions options, const GameList& games);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds and listens. Returns false with a message when the address or the TLS
    // files cannot be used.
    bool Start(std::string* error);
    // The bound port (the picked one with port 0); valid after Start.
    std::uint16_t Port() const;
    // "127.0.0.1:8400"
    std::string ListeningAddress() const;
    void HandleSignals();
    void Run();
    void Stop();

  private:
    std::unique_ptr<DevServerCore> impl_;
};

}  // namespace Korvell::DevServer
