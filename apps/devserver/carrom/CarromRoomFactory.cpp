/*
 * Reads the first message of a client into a room request and builds Carrom rooms from such
 * requests. The rooms draw from one random source held here.
 */
#include "devserver/carrom/CarromRoomFactory.h"

#include <algorithm>
#include <chrono>

#include "common/json/JsonRecord.h"
#include "devserver/carrom/CarromRoom.h"
#include "games/carrom/protocol/CheckInEventData.h"
#include "games/carrom/protocol/EventRecords.h"

namespace Korvell::DevServer::Carrom {

namespace Json = Korvell::Common::Json;

// Without a configured seed the steady clock supplies one, so such matches differ from run to run.
CarromRoomFactory::CarromRoomFactory(const ServerOptions& options)
    : options_(options),
      random_(options.seed.value_or(
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()))) {}

// A body that cannot be read gives no request, with the reason left in error. A reconnect names no
// game type, since its room should already exist.
std::optional<RoomRequest> CarromRoomFactory::Read(RequestKind kind, std::string_view body, std::string* error) const {
    if (kind == RequestKind::Reconnect) {
        const auto data = Json::Read<Wire::ReconnectEventData>(body, error);
        return data ? std::optional<RoomRequest>(RoomRequest{data->gameId, {}, 0, data->playerName}) : std::nullopt;
    }
    // A connect body is the check-in record and the server's address.
    const auto data = Json::Read<Wire::CheckInEventData>(body, error);
    return data ? std::optional<RoomRequest>(RoomRequest{data->gameId, data->gametype, 2, data->playerName})
                : std::nullopt;
}

std::unique_ptr<GameRoom> CarromRoomFactory::MakeRoom(RoomHost& host, const RoomRequest& request, std::string cookie) {
    static constexpr std::string_view kTypes[] = {"classic_regular", "classic_bo3", "freestyle_regular",
                                                  "freestyle_bo3"};
    // An unknown game type falls back to "classic_regular" instead of failing.
    const bool known = std::find(std::begin(kTypes), std::end(kTypes), request.gameType) != std::end(kTypes);
    // The room keeps a reference to random_, so this factory must outlive it.
    return std::make_unique<CarromRoom>(host, random_, options_, request.gameId,
                                        known ? request.gameType : std::string("classic_regular"), std::move(cookie));
}

}  // namespace Korvell::DevServer::Carrom
