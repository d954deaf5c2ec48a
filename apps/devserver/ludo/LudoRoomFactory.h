#pragma once

#include "devserver/ludo/DiceSource.h"
#include "devserver/rooms/RoomFactory.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer::Ludo {

// Ludo's rooms at "/ludo". It reads Ludo's check-in, connect and reconnect records,
// fills in the server's default type and player count for tables that name neither,
// and owns the dice that all Ludo rooms of the server draw from (so one seed and one
// script replay the same dice however many tables run).
class LudoRoomFactory : public RoomFactory {
  public:
    explicit LudoRoomFactory(const ServerOptions& options);

    std::string_view GameName() const override { return "ludo"; }
    std::string_view SocketPath() const override { return "/ludo"; }
    std::string_view CheckInKey() const override { return "ludoModuleVersion"; }
    std::optional<RoomRequest> Read(RequestKind kind, std::string_view body, std::string* error) const override;
    std::unique_ptr<GameRoom> MakeRoom(RoomHost& host, const RoomRequest& request, std::string cookie) override;

  private:
    const ServerOptions& options_;
    DiceSource dice_;
};

}  // namespace Korvell::DevServer::Ludo
