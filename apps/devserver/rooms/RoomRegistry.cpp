/*
 * Routes the frames of one game's sockets to its rooms and manages how long those rooms live. Two
 * maps carry the state: rooms_ owns each room by game id, and peerRoom_ remembers which game id a
 * peer joined. A connect message makes the room if needed and binds the peer, and later frames
 * follow that binding. When a room reports its end, a timer is set that removes the room and its
 * bindings together.
 */
#include "devserver/rooms/RoomRegistry.h"

#include <boost/json.hpp>

#include "common/json/JsonRecord.h"
#include "session/envelope/MessageEnvelope.h"

namespace Korvell::DevServer {

namespace Json = Korvell::Common::Json;

RoomRegistry::RoomRegistry(RoomHost& host, std::unique_ptr<RoomFactory> factory, const ServerOptions& options,
                           std::string hostAddress)
    : host_(host), factory_(std::move(factory)), options_(options), hostAddress_(std::move(hostAddress)) {}

// The free timers capture this registry, so one left pending would run on a destroyed object.
RoomRegistry::~RoomRegistry() {
    // The rooms cancel their timers through this registry, so they go first.
    for (auto& [id, entry] : rooms_)
        if (entry.freeTimer != 0)
            host_.Cancel(entry.freeTimer);
    rooms_.clear();
}

std::optional<RoomRequest> RoomRegistry::ReadCheckIn(std::string_view body, std::string* error) const {
    return factory_->Read(RequestKind::CheckIn, body, error);
}

// The returned reference holds until the room is freed or, once finished, replaced by a later call
// for the same id.
GameRoom& RoomRegistry::RoomFor(const RoomRequest& request) {
    auto it = rooms_.find(request.gameId);
    if (it != rooms_.end() && !it->second.room->Finished())
        return *it->second.room;
    if (it != rooms_.end() && it->second.freeTimer != 0)
        host_.Cancel(it->second.freeTimer);  // the ended room is replaced at once
    Entry entry;
    // The counter rises before use, so the first room gets "devnode-1" and no room shares the
    // node's own "devnode-0".
    entry.room = factory_->MakeRoom(*this, request, "devnode-" + std::to_string(++roomsMade_));
    GameRoom& made = *entry.room;
    // Assigning over an ended room destroys it here, and the new entry starts with freeTimer 0, so
    // its own end can be scheduled again.
    rooms_.insert_or_assign(request.gameId, std::move(entry));
    return made;
}

// The map's transparent comparator accepts a string_view key without building a string.
GameRoom* RoomRegistry::Find(std::string_view gameId) const {
    auto it = rooms_.find(gameId);
    return it == rooms_.end() ? nullptr : it->second.room.get();
}

std::vector<GameRoom*> RoomRegistry::Rooms() const {
    std::vector<GameRoom*> rooms;
    for (const auto& [id, entry] : rooms_) rooms.push_back(entry.room.get());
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

// An unbound peer passes, and so does one repeating the id it already joined; a refused peer keeps
// its present binding.
bool RoomRegistry::SitsElsewhere(PeerId peer, std::string_view message, const std::string& gameId) {
    auto bound = peerRoom_.find(peer);
    if (bound == peerRoom_.end() || bound->second == gameId)
        return false;
    SendError(peer, std::string(message) + " for table " + gameId + " refused: this connection is at table " +
                        bound->second);
    return true;
}

// Heartbeats and the cookie step come before any table lookup, so they work on a socket that has
// joined nothing.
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
        // A body without a "cookie" key is accepted and acknowledged with an empty cookie; only an
        // unreadable body is an error.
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
        const auto request = factory_->Read(RequestKind::Connect, message->body, &error);
        if (!request)
            return SendError(peer, "bad con# body: " + error);
        if (request->gameId.empty())
            return SendError(peer, "con# without gameId");
        if (SitsElsewhere(peer, "con#", request->gameId))
            return;
        // The binding is written before the room sees the frame, and it stays whatever the room
        // answers.
        peerRoom_[peer] = request->gameId;
        return RoomFor(*request).OnFrame(peer, *message);
    }
    if (name == "rcon") {
        std::string error;
        const auto request = factory_->Read(RequestKind::Reconnect, message->body, &error);
        if (!request)
            return SendError(peer, "bad rcon# body: " + error);
        if (SitsElsewhere(peer, "rcon#", request->gameId))
            return;
        // Unlike a connect, a reconnect never makes a room. It uses Find, so a finished room still
        // in its grace period is reached rather than replaced; an unknown id gets "rf#" and no new
        // binding.
        GameRoom* room = Find(request->gameId);
        if (!room) {
            host_.Log("rcon# for unknown game " + request->gameId);
            return host_.Send(peer, "rf#");
        }
        peerRoom_[peer] = request->gameId;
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
    // The room is looked up first because erasing the binding invalidates the iterator that holds
    // its id. The binding is gone by the time the room is told.
    GameRoom* room = Find(bound->second);
    peerRoom_.erase(bound);
    if (room)
        room->OnPeerClosed(peer);
}

void RoomRegistry::Free(const std::string& gameId, const GameRoom* room) {
    auto it = rooms_.find(gameId);
    // The pointer is only compared, never dereferenced: it tells whether the id still belongs to
    // the room the timer was set for, and a replacement is left alone.
    if (it == rooms_.end() || it->second.room.get() != room)
        return;
    host_.Log("room " + gameId + " freed");
    // Peers of the freed room keep their sockets but lose the binding, so they may connect to
    // another table, while other room frames get the "before con#" error.
    std::erase_if(peerRoom_, [&](const auto& bound) { return bound.second == gameId; });
    rooms_.erase(it);
}

// ---------------------------------------------------------------- RoomHost for the rooms

void RoomRegistry::RoomFinished(std::string_view gameId) {
    auto it = rooms_.find(gameId);
    // A nonzero freeTimer means the end was already reported, so a repeated call neither restarts
    // the grace period nor sets a second timer; the host is still told each time.
    if (it != rooms_.end() && it->second.freeTimer == 0) {
        const GameRoom* room = it->second.room.get();
        // The id is copied into the action because Free erases the map entry that owns the
        // original key.
        it->second.freeTimer = host_.Schedule(options_.roomGrace, [this, id = it->first, room] { Free(id, room); });
    }
    host_.RoomFinished(gameId);
}

void RoomRegistry::Send(PeerId peer, std::string frame) {
    host_.Send(peer, std::move(frame));
}
void RoomRegistry::Drop(PeerId peer) {
    host_.Drop(peer);
}
// Timers are passed on without being recorded here, so a room has to cancel its own before it
// goes.
TimerId RoomRegistry::Schedule(double protocolSeconds, std::function<void()> action) {
    return host_.Schedule(protocolSeconds, std::move(action));
}
void RoomRegistry::Cancel(TimerId timer) {
    host_.Cancel(timer);
}
double RoomRegistry::Now() const {
    return host_.Now();
}
bool RoomRegistry::WithholdConnectAck() const {
    return host_.WithholdConnectAck();
}
void RoomRegistry::Log(std::string_view line) {
    host_.Log(line);
}

}  // namespace Korvell::DevServer
