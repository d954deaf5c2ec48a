#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Korvell::Session {

// How a channel's first message goes out once the socket is open.
enum class ConnectPolicy {
    // Wait for the load-balancer cookie, send it as "awsAlbCookie#", and send the
    // connect message when the server acknowledges it (Ludo).
    CookieStep,
    // Send the connect message as soon as the channel opens (Carrom, Pool).
    Immediate,
};

// What the shared channel and handlers ask of the game whose session is running: the
// running game's container installs itself (SessionGame::Install) when it registers its
// handlers. Every call is made on the main thread.
class ISessionGame {
  public:
    struct TableState {
        bool isAppInBackground = false;
        bool isRealTable = false;
    };

    virtual ~ISessionGame() = default;

    virtual ConnectPolicy Connect() const = 0;
    // The active build configuration's socket address and load-balancer cookie (empty
    // without a configuration).
    virtual std::string SocketURL() const = 0;
    virtual std::string ConfiguredCookie() const = 0;
    // The flags every inbound command carries; nullopt when the table is gone.
    virtual std::optional<TableState> StateOf(const std::string& tableName) const = 0;
    // "con#…" for a fresh channel, "rcon#…" once the channel has been acknowledged;
    // nullopt when the table or its encoder is gone.
    virtual std::optional<std::string> ConnectMessage(const std::string& tableName, bool reconnect) const = 0;
    // The channel dropped: the game manager starts winning it back.
    virtual void ChannelDisconnected() = 0;
};

// The one running game's hooks (one module per process, one match at a time).
// Any thread; the hooks themselves are called on the main thread.
class SessionGame {
  public:
    static void Install(std::shared_ptr<ISessionGame> game);
    // Null when no game has registered its session.
    static std::shared_ptr<ISessionGame> Get();
};

}  // namespace Korvell::Session
