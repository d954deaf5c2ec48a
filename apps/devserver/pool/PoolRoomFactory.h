#pragma once

#include <random>

#include "devserver/rooms/RoomFactory.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer::Pool {

// Pool's rooms at "/pool". It reads Pool's check-in, connect and reconnect records,
// gives tables that name no Pool type an eight-ball table, and owns the random source
// all Pool rooms draw from (break seeds, bot luck), seeded with --seed.
// KORVELL_POOL_RACE=N (1..7) shortens the rack for tests that must end a match in a few
// shots: on the eight once N balls of the group are down (eight-ball), the nine next
// once N other balls are down (nine-ball).
class PoolRoomFactory : public RoomFactory {
  public:
    explicit PoolRoomFactory(const ServerOptions& options);

    std::string_view GameName() const override { return "pool"; }
    std::string_view SocketPath() const override { return "/pool"; }
    std::string_view CheckInKey() const override { return "poolModuleVersion"; }
    std::optional<RoomRequest> Read(RequestKind kind, std::string_view body, std::string* error) const override;
    std::unique_ptr<GameRoom> MakeRoom(RoomHost& host, const RoomRequest& request, std::string cookie) override;

  private:
    const ServerOptions& options_;
    std::mt19937_64 random_;
    int shortRack_;
};

}  // namespace Korvell::DevServer::Pool
