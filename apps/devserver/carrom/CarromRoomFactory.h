#pragma once

#include <random>

#include "devserver/rooms/RoomFactory.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer::Carrom {

// Carrom's rooms at "/carrom". It reads Carrom's check-in, connect and reconnect records
// (the check-in is told apart by "carromModuleVersion"), gives a table that names no
// Carrom type "classic_regular", and owns the random source every Carrom room draws from
// (seeded by --seed, so a match replays).
class CarromRoomFactory : public RoomFactory {
  public:
    explicit CarromRoomFactory(const ServerOptions& options);

    std::string_view GameName() const override { return "carrom"; }
    std::string_view SocketPath() const override { return "/carrom"; }
    std::string_view CheckInKey() const override { return "carromModuleVersion"; }
    std::optional<RoomRequest> Read(RequestKind kind, std::string_view body, std::string* error) const override;
    std::unique_ptr<GameRoom> MakeRoom(RoomHost& host, const RoomRequest& request, std::string cookie) override;

  private:
    const ServerOptions& options_;
    std::mt19937_64 random_;
};

}  // namespace Korvell::DevServer::Carrom
