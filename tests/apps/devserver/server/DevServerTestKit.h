#pragma once

#include <boost/json.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/server/DevServer.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer::Testing {

// Options for fast matches: one protocol second is 10 ms of real time.
ServerOptions FastOptions();

// A server on a free loopback port, run on its own thread for the test's lifetime.
class TestServer {
  public:
    explicit TestServer(ServerOptions options);
    // A server hosting the games `games` makes instead of the registered ones.
    TestServer(ServerOptions options, const GameList& games);
    ~TestServer();
    std::uint16_t Port() const { return server_.Port(); }

  private:
    DevServer server_;
    std::thread thread_;
};

struct HttpReply {
    int status = 0;
    std::string body;
    std::map<std::string, std::string> headers;
    boost::json::value Json() const;
};

// One blocking HTTP request (the server runs on another thread).
HttpReply HttpRequest(std::uint16_t port, const std::string& method, const std::string& target,
                      const std::string& body = {}, const std::map<std::string, std::string>& headers = {});

// One received frame cut into name and JSON body.
struct Frame {
    std::string name;  // as sent, e.g. "diceRolled"
    std::string body;
    boost::json::value Json() const;
};

class ClientLoop;

// A scripted WebSocket player. Frames arrive on the shared ClientLoop.
class WsClient {
  public:
    WsClient(ClientLoop& loop, std::uint16_t port, const std::string& gameIdCookie = {},
             const std::string& path = "/ludo");
    ~WsClient();

    void Send(const std::string& frame);
    // Waits (pumping the loop) for the next frame named `name`, skipping others; each
    // skipped frame is kept in Seen(). Fails the test after `limit` real time.
    Frame Expect(const std::string& name, std::chrono::milliseconds limit = std::chrono::seconds(5));
    // The next frame whatever its name.
    std::optional<Frame> Next(std::chrono::milliseconds limit = std::chrono::seconds(5));
    bool Closed() const;
    const std::vector<Frame>& Seen() const;
    const std::string& SetCookieHeader() const;
    void CloseSocket();

    struct State;

  private:
    ClientLoop& loop_;
    std::shared_ptr<State> state_;
};

class ClientLoop {
  public:
    ClientLoop();
    ~ClientLoop();
    // Runs handlers until `done` or `limit`; returns done().
    template <class Pred>
    bool RunUntil(Pred done, std::chrono::milliseconds limit);
    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    bool RunOne(std::chrono::milliseconds limit);
    std::unique_ptr<Impl> impl_;
};

template <class Pred>
bool ClientLoop::RunUntil(Pred done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return done();
        RunOne(left);
    }
    return true;
}

// The WebSocket upgrade of `path` when the server refuses it: the HTTP status of the
// answer (0 when the upgrade was accepted).
int RefusedUpgradeStatus(std::uint16_t port, const std::string& path);

// con# body for a player at a table.
std::string ConnectFrame(const std::string& gameId, const std::string& player, const std::string& gameType,
                         int players, const std::string& authToken = "secret-token-1234");
std::string ReconnectFrame(const std::string& gameId, const std::string& player);

}  // namespace Korvell::DevServer::Testing
