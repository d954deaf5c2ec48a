#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvell::Networking::Testing {

// A loopback WebSocket server for tests (ws:// or wss://), on its own thread.
// Connections are numbered from 0 in the order they were upgraded. Every received
// text frame is recorded per connection; the test sends, drops or closes at will.
// Thread-safe; all accessors return copies.
class TestWebSocketServer {
  public:
    struct Options {
        // TLS when both are set (PEM).
        std::string certificatePem;
        std::string privateKeyPem;
        // Set-Cookie values of the upgrade answer.
        std::vector<std::string> setCookies;
        // Holds the upgrade answer back this long (an attempt that opens late).
        std::chrono::milliseconds upgradeDelay{0};
        // Called on the server thread for every frame; a returned text is sent back.
        std::function<std::optional<std::string>(const std::string& frame)> autoReply;
    };

    TestWebSocketServer();
    explicit TestWebSocketServer(Options options);
    ~TestWebSocketServer();
    TestWebSocketServer(const TestWebSocketServer&) = delete;
    TestWebSocketServer& operator=(const TestWebSocketServer&) = delete;

    uint16_t Port() const;
    // "ws://127.0.0.1:<port>/path" (wss:// with TLS), or with another host name.
    std::string Url(const std::string& host = "127.0.0.1", const std::string& path = "/game") const;

    std::size_t ConnectionCount() const;
    std::size_t OpenConnectionCount() const;
    std::vector<std::string> Received(std::size_t connection) const;
    // Every frame of every connection, in arrival order.
    std::vector<std::string> AllReceived() const;
    // The upgrade request's Cookie header, and its target.
    std::string RequestCookie(std::size_t connection) const;
    std::string RequestTarget(std::size_t connection) const;

    void Send(std::size_t connection, const std::string& text);
    // Sends `bytes` as one binary frame.
    void SendBinary(std::size_t connection, const std::string& bytes);
    // Closes the TCP connection without a close frame.
    void Drop(std::size_t connection);
    // Sends a close frame.
    void CloseGracefully(std::size_t connection);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvell::Networking::Testing
