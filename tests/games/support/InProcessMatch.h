#pragma once

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer {
class DevServer;
}

namespace Korvell::Games::Testing {

// The pieces every in-process match test needs, whatever the game: the development
// server on its own thread, with the session timers and the server's clock at the same
// scale (one protocol second is `secondMs` of real time on both sides); every record the
// host receives, in order; the frames the devices sent, read back from the server's
// frame log; and an engine pump bounded by real time. The game's scene is the test's.
class InProcessMatch {
  public:
    explicit InProcessMatch(int secondMs);
    InProcessMatch(const InProcessMatch&) = delete;
    InProcessMatch& operator=(const InProcessMatch&) = delete;
    ~InProcessMatch();

    // Starts the server with `options` on a free loopback port, at this match's time
    // scale and with its frame log. False (and `error`) when it does not listen.
    bool Start(DevServer::ServerOptions options, std::string* error);
    // Stops taking host records and stops the server; the destructor does it too.
    void Stop();

    int Port() const;
    std::string Base() const;  // "127.0.0.1:<port>"
    DevServer::DevServer& server() { return *server_; }

    // The host's records (type, data), in the order they were handed over.
    std::vector<boost::json::object> Records() const;
    std::optional<boost::json::object> RecordOfType(std::string_view type) const;
    // The first status record named `eventName`.
    std::optional<boost::json::object> StatusEvent(std::string_view eventName) const;

    // The frames the devices sent whose message name is `name` ("strike" for "strike#...").
    std::vector<std::string> ClientFrames(std::string_view name) const;

    // Pumps engine frames of `dt` seconds (a millisecond of real time between them for
    // the socket and timer threads), calling `onFrame` after each, until `done` holds or
    // `seconds` of real time pass. True when `done` held.
    bool PumpUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& onFrame = {},
                   float dt = 0.05f);
    // Pumps until the host has a record of `type`.
    bool PumpUntilRecord(std::string_view type, double seconds, const std::function<void()>& onFrame = {},
                         float dt = 0.05f);

  private:
    int secondMs_;
    std::string frameLog_;
    std::unique_ptr<DevServer::DevServer> server_;
    std::thread serverThread_;
    mutable std::mutex recordsMutex_;
    std::vector<boost::json::object> records_;
};

}  // namespace Korvell::Games::Testing
