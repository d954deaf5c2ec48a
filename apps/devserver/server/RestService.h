#pragma once

#include <functional>
#include <string>
#include <vector>

#include "devserver/rooms/GameCatalogue.h"
#include "devserver/server/FaultHooks.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer {

struct RestRequest {
    std::string method;  // "POST", "GET", ...
    std::string target;  // path and query
    bool hasAuthorization = false;
    std::string host;  // the Host header, used for nodeIP when listening on every address
    std::string body;
};

struct RestAnswer {
    int httpStatus = 200;
    std::string body;     // JSON
    bool silent = false;  // the fault hooks ask for no answer at all
};

// The REST side: check-in and reconnection (answering the address of the game server
// of the game the body names, and the room's cookie) and issue reports. The address bases are free: a target ending
// in "/checkGame", "/reconnection" or "/handHistoryIssue" is served. Bad bodies get a
// 400 with {"status":400,"error":"..."}; a report without Authorization gets 401.
// I/O thread only.
class RestService {
  public:
    // `socketBase` is the scheme and address of the WebSocket server ("ws://127.0.0.1:8400");
    // nodeIP is that followed by the game's path. When the server listens on every
    // address (0.0.0.0, ::) the request's Host header names the node instead, so
    // remote clients get an address they can reach.
    RestService(const GameCatalogue& games, FaultHooks& faults, const ServerOptions& options,
                std::string socketBase, std::function<void(std::string_view)> log);

    RestAnswer Handle(const RestRequest& request);
    const std::vector<std::string>& Reports() const { return reports_; }

  private:
    RestAnswer CheckIn(const RestRequest& request, bool reconnection);
    RestAnswer Report(const RestRequest& request);
    std::string SocketUrlFor(const RestRequest& request, std::string_view path) const;

    const GameCatalogue& games_;
    FaultHooks& faults_;
    const ServerOptions& options_;
    std::string socketBase_;
    std::function<void(std::string_view)> log_;
    std::vector<std::string> reports_;
    std::size_t written_ = 0;
};

}  // namespace Korvell::DevServer
