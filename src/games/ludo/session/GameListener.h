#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "common/launch/GameDefinition.h"
#include "games/ludo/session/GameAttachment.h"
#include "networking/websockets/IOListener.h"

namespace Korvell::Games::Ludo {

// Ludo's side of a channel: turns each text frame into a GameCommand and hands it to
// the handler registered under its name, and turns the channel's events into session
// events. Frames and socket events arrive on the main thread; NumberofHBFail comes
// from the heartbeat's thread and ConnectionFailure possibly from the time-out's, and
// both only post or reconnect. Nothing is thrown out of any operation.
//
// The load-balancer cookie: the listener holds at most one "AWSALB" cookie. On connect
// a background task waits until one is held (woken when one arrives, rather than
// polling), then has the main thread send it as "awsAlbCookie#" if the channel and the
// table still exist; the server's acknowledgement triggers "con#".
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

    const std::shared_ptr<GameAttachment> gameAttachment;
    const Common::GameDefinition gameDefinition;

  private:
    void StopCookieTask();

    mutable std::mutex cookieMutex_;
    std::optional<std::string> awsAlbCookie;  // the held cookie's value
    std::condition_variable_any cookieWake_;
    std::jthread cookieTask_;
};

}  // namespace Korvell::Games::Ludo
