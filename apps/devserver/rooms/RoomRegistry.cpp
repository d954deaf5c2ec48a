#include "devserver/rooms/RoomRegistry.h"

#include <boost/json.hpp>

#include "common/json/JsonRecord.h"
#include "devserver/ludo/LudoRoom.h"
#include "games/ludo/protocol/ConnectEventData.h"
#include "games/ludo/protocol/ReconnectEventData.h"
#include "session/envelope/MessageEnvelope.h"

namespace Korvell::DevServer {

namespace Json = Korvell::Common::Json;
namespace Wire = Korvell::Games::Ludo;

RoomRegistry::RoomRegistry(RoomHost& host, const ServerOptions& options, std::string hostAddress)
    : host_(host), options_(options), hostAddress_(std::move(hostAddress)) {}

GameRoom& RoomRegistry::RoomFor(const std::string& gameId, const std::string& gameType, int players) {
    auto it = rooms_.find(gameId);
    if (it != rooms_.end() && !it->second->Finished())
        return *it->second;
    const std::string type =
        (gameType == "speed_regular" || gameType == "classic_regular") ? gameType : options_.gameType;
    const int size = (players == 2 || players == 4) ? players : options_.players;
    auto room = std::make_unique<Ludo::LudoRoom>(host_, options_, gameId, type, size,
                                                 "devnode-" + std::to_string(++roomsMade_));
    GameRoom& made = *room;
    rooms_.insert_or_assign(gameId, std::move(room));
    return made;
}

GameRoom* RoomRegistry::Find(std::string_view gameId) const {
    auto it = rooms_.find(gameId);
    return it == rooms_.end() ? nullptr : it->second.get();
}

std::vector<GameRoom*> RoomRegistry::Rooms() const {
    std::vector<GameRoom*> rooms;
    for (const auto& [id, room] : rooms_) rooms.push_back(room.get());
    return rooms;
}

std::string RoomRegistry::CookieForUpgrade(std::string_view gameId) const {
    if (const GameRoom* room = Find(gameId))
        return room->Cookie();
    return nodeCookie_;
}

void RoomRegistry::SendError(PeerId peer, std::string_view what) {
    host_.Log(std::string(what));
    boost::json::object body;
    body["message"] = what;
    host_.Send(peer, "error#" + boost::json::serialize(body));
}

void RoomRegistry::OnFrame(PeerId peer, std::string_view frame) {
    const auto message = Session::MessageEnvelope::Cut(frame);
    if (!message)
        return;  // an empty frame is ignored
    const std::string& name = message->protocolName;
    if (name == "g")
        return host_.Send(peer, "g#");
    if (name == "awsalbcookie") {
        std::string error;
        boost::json::object ack;
        std::string cookie;
        if (auto body = Json::Read<std::map<std::string, std::string>>(message->body, &error)) {
            if (auto it = body->find("cookie"); it != body->end())
                cookie = it->second;
        } else {
            return SendError(peer, "bad awsAlbCookie# body: " + error);
        }
        ack["awsAlbCookie"] = cookie;
        ack["hostAdd"] = hostAddress_;
        return host_.Send(peer, "awsAlbCookieAck#" + boost::json::serialize(ack));
    }
    if (name == "con") {
        std::string error;
        const auto data = Json::Read<Wire::ConnectEventData>(message->body, &error);
        if (!data)
            return SendError(peer, "bad con# body: " + error);
        if (data->gameId.empty())
            return SendError(peer, "con# without gameId");
        GameRoom& room = RoomFor(data->gameId, data->gametype, data->playerMode);
        peerRoom_[peer] = data->gameId;
        return room.OnFrame(peer, *message);
    }
    if (name == "rcon") {
        std::string error;
        const auto data = Json::Read<Wire::ReconnectEventData>(message->body, &error);
        if (!data)
            return SendError(peer, "bad rcon# body: " + error);
        GameRoom* room = Find(data->gameId);
        if (!room) {
            host_.Log("rcon# for unknown game " + data->gameId);
            return host_.Send(peer, "rf#");
        }
        peerRoom_[peer] = data->gameId;
        return room->OnFrame(peer, *message);
    }
    auto bound = peerRoom_.find(peer);
    GameRoom* room = bound == peerRoom_.end() ? nullptr : Find(bound->second);
    if (!room)
        return SendError(peer, "\"" + name + "\" before con#: no table joined");
    room->OnFrame(peer, *message);
}

std::string RoomRegistry::GameOf(PeerId peer) const {
    auto bound = peerRoom_.find(peer);
    return bound == peerRoom_.end() ? std::string() : bound->second;
}

void RoomRegistry::OnPeerClosed(PeerId peer) {
    auto bound = peerRoom_.find(peer);
    if (bound == peerRoom_.end())
        return;
    GameRoom* room = Find(bound->second);
    peerRoom_.erase(bound);
    if (room)
        room->OnPeerClosed(peer);
}

}  // namespace Korvell::DevServer
