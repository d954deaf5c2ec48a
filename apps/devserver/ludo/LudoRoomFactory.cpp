/*
 * Turns the opening records of a Ludo session into one common room request and builds the room
 * from it. The reader fills gaps with neutral values and the room builder replaces those with the
 * server's defaults, so no step is needed in between. Rooms keep a reference to the factory's
 * dice, so the factory must outlive them.
 */
#include "devserver/ludo/LudoRoomFactory.h"

#include <chrono>

#include "common/json/JsonRecord.h"
#include "devserver/ludo/LudoRoom.h"
#include "games/ludo/protocol/CheckInEventData.h"
#include "games/ludo/protocol/ConnectEventData.h"
#include "games/ludo/protocol/ReconnectEventData.h"

namespace Korvell::DevServer::Ludo {

namespace Json = Korvell::Common::Json;
namespace Wire = Korvell::Games::Ludo;

namespace {

// Without a configured seed the clock's tick count is used, so runs normally differ; a set seed
// makes the dice repeatable.
std::uint64_t SeedOf(const ServerOptions& options) {
    return options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

template <class Record>
std::optional<RoomRequest> ReadTable(std::string_view body, std::string* error) {
    const auto data = Json::Read<Record>(body, error);
    if (!data)
        return std::nullopt;
    return RoomRequest{data->gameId, data->gametype, data->playerMode, data->playerName};
}

}  // namespace

LudoRoomFactory::LudoRoomFactory(const ServerOptions& options)
    : options_(options), dice_(SeedOf(options), options.dice) {}

std::optional<RoomRequest> LudoRoomFactory::Read(RequestKind kind, std::string_view body,
                                                 std::string* error) const {
    switch (kind) {
        case RequestKind::CheckIn:
            return ReadTable<Wire::CheckInEventData>(body, error);
        case RequestKind::Connect:
            return ReadTable<Wire::ConnectEventData>(body, error);
        case RequestKind::Reconnect: {
            const auto data = Json::Read<Wire::ReconnectEventData>(body, error);
            if (!data)
                return std::nullopt;
            // The reconnect record supplies no table type or size here, so an empty type and 0
            // players stand in; MakeRoom accepts neither and uses the defaults.
            return RoomRequest{data->gameId, {}, 0, data->playerName};
        }
    }
    return std::nullopt;
}

std::unique_ptr<GameRoom> LudoRoomFactory::MakeRoom(RoomHost& host, const RoomRequest& request,
                                                    std::string cookie) {
    // A table that names no known type or size gets the server's defaults.
    const std::string type = (request.gameType == "speed_regular" || request.gameType == "classic_regular")
                                 ? request.gameType
                                 : options_.gameType;
    // Only 2 and 4 pass: a request for 3 players gets options_.players instead.
    const int size = (request.players == 2 || request.players == 4) ? request.players : options_.players;
    return std::make_unique<LudoRoom>(host, dice_, options_, request.gameId, type, size, std::move(cookie));
}

}  // namespace Korvell::DevServer::Ludo
