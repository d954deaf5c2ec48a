#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "common/launch/GameDefinition.h"
#include "networking/websockets/IOListener.h"
#include "session/channel/GameAttachment.h"

namespace Korvell::Session {

// A game's side of a channel: turns each text frame into a SessionCommand and hands it
// to the handler registered under its name, and turns the channel's events into session
// events. What differs per game (the connect policy, the connect message, the table's
// flags, the game manager) comes from the running game's ISessionGame. Frames and socket
// events arrive on the main thread; NumberofHBFail comes from the heartbeat's thread and
// ConnectionFailure possibly from the time-out's, and both only post or reconnect.
// Nothing is thrown out of any operation.
//
// The cookie step (ConnectPolicy::CookieStep): the listener holds at most one "AWSALB"
// cookie. On connect a cookie already held is sent as "awsAlbCookie#" at once; otherwise a
// background task waits until one is held (woken when one arrives, rather than polling),
// then has the main thread send it. Either way it goes out only if the channel and the
// table still exist; the server's acknowledgement triggers the connect message. Under
// ConnectPolicy::Immediate the connect message goes out on connect.
class GameListener : public Networking::Websockets::IOListener {
  public:
    GameListener(std::shared_ptr<GameAttachment> gameAttachment, Common::GameDefinition gameDefinition);
    ~GameListener() override;

    void ChannelDisconnected() override;
    void ConnectionFailure(bool reconnect) override;
    void ReadMessage(const std::string& message) override;
    void ChannelConnected() override;
    void NumberofHBFail(int32_t failCount) override;
    void CookieReceived(const Networking::Websockets::HttpCookies& cookies) override;

    // Takes the cookie from the active build configuration (none when it is empty).
    void RefreshAwsCookie();
    std::optional<std::string> HeldCookie() const;

    // Sends the table's connect message on its channel ("rcon#" once the channel has been
    // acknowledged, "con#" before) and hides the loading overlay. Main thread.
    static void SendConnectMessage(const std::string& tableName);

    const std::shared_ptr<GameAttachment> gameAttachment;
    const Common::GameDefinition gameDefinition;

  private:
    // Main thread: "awsAlbCookie#" on the table's channel, if the channel and table exist.
    static void SendCookie(const std::string& tableName, const std::string& gameId, const std::string& cookie);
    void StopCookieTask();
    std::string TableName() const;

    mutable std::mutex cookieMutex_;
    std::optional<std::string> awsAlbCookie;  // the held cookie's value
    std::condition_variable_any cookieWake_;
    std::jthread cookieTask_;
};

}  // namespace Korvell::Session
