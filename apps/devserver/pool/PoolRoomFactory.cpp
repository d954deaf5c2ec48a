/*
 * Turns a Pool request body into a RoomRequest and then into a PoolRoom. Read parses the record
 * for the request kind, and MakeRoom builds the room from the result. The random generator and the
 * rack length are fixed once, at construction, and handed to each room; rooms keep a reference to
 * the generator, so the factory must outlive them.
 */
#include "devserver/pool/PoolRoomFactory.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "common/json/JsonRecord.h"
#include "devserver/pool/PoolRoom.h"
#include "games/pool/protocol/ConnectEventData.h"
#include "games/pool/protocol/EventRecords.h"

namespace Korvell::DevServer::Pool {

namespace Json = Korvell::Common::Json;

namespace {

std::uint64_t SeedOf(const ServerOptions& options) {
    return options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// Read once, by the constructor. The whole value must be a number: "3" gives 3, "12" clamps to 7,
// "0" clamps to 1, while "3x" or a number too big for an int gives 0, the full rack.
int ShortRack() {
    const char* race = std::getenv("KORVELL_POOL_RACE");
    if (race == nullptr || *race == '\0')
        return 0;
    int value = 0;
    const char* end = race + std::strlen(race);
    const auto [ptr, ec] = std::from_chars(race, end, value);
    return ec == std::errc() && ptr == end ? std::clamp(value, 1, PoolRules::kGroupSize) : 0;
}

}  // namespace

PoolRoomFactory::PoolRoomFactory(const ServerOptions& options)
    : options_(options), random_(SeedOf(options)), shortRack_(ShortRack()) {}

std::optional<RoomRequest> PoolRoomFactory::Read(RequestKind kind, std::string_view body, std::string* error) const {
    if (kind == RequestKind::Reconnect) {
        const auto data = Json::Read<Wire::ReconnectEventData>(body, error);
        if (!data)
            return std::nullopt;
        return RoomRequest{data->gameId, {}, 0, data->playerName};
    }
    // The check-in body and "con#" are the same record.
    const auto data = Json::Read<Wire::ConnectEventData>(body, error);
    if (!data)
        return std::nullopt;
    return RoomRequest{data->gameId, data->gametype, 2, data->playerName};
}

std::unique_ptr<GameRoom> PoolRoomFactory::MakeRoom(RoomHost& host, const RoomRequest& request, std::string cookie) {
    // Only the exact nine-ball name survives; an empty or unknown type becomes eight-ball.
    const std::string type = request.gameType == "9ballpool_regular" ? request.gameType : "classic_regular";
    return std::make_unique<PoolRoom>(host, random_, options_, request.gameId, type, std::move(cookie), shortRack_);
}

}  // namespace Korvell::DevServer::Pool
