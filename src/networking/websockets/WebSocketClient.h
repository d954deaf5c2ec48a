#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "networking/websockets/HttpCookie.h"

namespace Korvell::Networking::Websockets {

// One WebSocket connection attempt (ws:// or wss://) on the network thread, sending and
// receiving text frames. Every event is posted to the main thread's event queue and
// delivered there, in order; once DetachEvents has returned no further event reaches
// the callbacks. Binary frames are not messages: each is dropped with a warning naming
// its size. Sends from any thread are queued on the connection's strand and
// written one at a time, in order. The library's own keep-alive pings are off.
class WebSocketClient {
  public:
    struct Options {
        HttpCookies cookies;         // one Cookie header on the upgrade request
        bool reportHeaders = false;  // deliver onHeaders and, after cookieDelay, onCookies
        std::chrono::milliseconds cookieDelay{500};
        std::chrono::milliseconds handshakeTimeout{30'000};  // TCP, TLS and upgrade
        std::string caFile;  // extra trusted CAs (PEM) besides the system store
    };
    struct Events {
        std::function<void()> onOpen;
        std::function<void(const std::string& text)> onMessage;
        std::function<void(const std::string& reason)> onError;
        std::function<void()> onClosed;
        std::function<void(const std::string& statusMessage)> onHeaders;
        std::function<void(const HttpCookies& cookies)> onCookies;
    };

    // Never null; an unusable URL reports onError then onClosed once connected.
    static std::shared_ptr<WebSocketClient> Create(const std::string& url, Options options);

    virtual ~WebSocketClient() = default;

    // Opens the connection. Once per object; any thread.
    virtual void Connect(Events events) = 0;
    // Queues one text frame with exactly `text`. Dropped (with a warning) unless open.
    virtual void Send(std::string text) = 0;
    // Closes the connection (a close frame after pending writes, or aborts an attempt).
    virtual void Close() = 0;
    // Stops every further event delivery. Any thread.
    virtual void DetachEvents() = 0;
};

}  // namespace Korvell::Networking::Websockets
