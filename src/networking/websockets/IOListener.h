#pragma once

#include <cstdint>
#include <string>

#include "networking/websockets/HttpCookie.h"

namespace Korvell::Networking::Websockets {

// What a channel reports to its game. Socket events (ReadMessage, ChannelConnected,
// ChannelDisconnected, CookieReceived, and ConnectionFailure after a socket error) come
// on the main thread, in order. ConnectionFailure after a time-out comes on that
// time-out's timer thread and NumberofHBFail after a missed beat on the heartbeat's
// thread. Implementations must not throw.
class IOListener {
  public:
    virtual ~IOListener() = default;

    virtual void ChannelDisconnected() = 0;
    virtual void ConnectionFailure(bool reconnect) = 0;
    virtual void ReadMessage(const std::string& message) = 0;
    virtual void ChannelConnected() = 0;
    // Carries the current signal strength, not a count of failures.
    virtual void NumberofHBFail(int32_t failCount) = 0;
    virtual void CookieReceived(const HttpCookies& cookies) = 0;
};

}  // namespace Korvell::Networking::Websockets
