/*
 * Logs a failed room request and sends the peer an error frame whose JSON body is serialized, so
 * quotes are escaped.
 */
#include "devserver/rooms/RoomReplies.h"

#include <boost/json.hpp>

namespace Korvell::DevServer {

void RoomReplies::Error(RoomHost& host, PeerId peer, std::string_view gameId, std::string_view what) {
    host.Log("room " + std::string(gameId) + ": " + std::string(what));
    boost::json::object body;
    body["gameId"] = gameId;
    body["message"] = what;
    host.Send(peer, "error#" + boost::json::serialize(body));
}

}  // namespace Korvell::DevServer
