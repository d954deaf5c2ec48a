#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "networking/websockets/Configuration.h"
#include "networking/websockets/HttpCookie.h"
#include "networking/websockets/IOListener.h"

namespace Korvell::Networking::Websockets {

class WebSocketClient;
class HeartBeatThread;

// One named channel: its socket, connection time-out, heartbeat, writable flag and
// signal strength. Owned by ConnectionManager.
//
// Threads: any thread may call it. Connect, CloseConnection, Disconnection and
// WritableInfo hold the channel's re-entrant lock; the listener is always called
// without it. Sends take no channel lock: they go to the socket's strand, which
// writes one frame at a time in the order sent.
class IOHandler : public std::enable_shared_from_this<IOHandler> {
  public:
    explicit IOHandler(std::string name);
    ~IOHandler();

    // Starts a connection attempt. A first attempt (reCon false) stores the
    // configuration and listener; a later one reuses them. Ignored while an attempt's
    // time-out ("<name>-To") is registered.
    void Connect(const Configuration& configuration, std::shared_ptr<IOListener> ioListener, bool reCon);
    // Sends only when writable; otherwise drops the data with a warning.
    void WriteData(const std::string& dataToWrite);
    // Sends whether or not writable (connect, reconnect, refresh and cookie messages).
    void WriteInitialData(const std::string& data);
    // Drops the socket's events, closes it, sets "Closed" and removes the heartbeat and
    // the time-out. Reports nothing.
    void CloseConnection();
    // Reports ConnectionFailure(reConnection) when the state is "".
    void TimeOut();
    // A socket error: closes and reports ChannelDisconnected, unless already closed.
    void Disconnection();
    // "set" (any case) stores and returns `flag`; anything else returns the stored flag.
    bool WritableInfo(std::string_view option, bool flag);
    // Drops the current socket's events (and closes that abandoned socket).
    void RemoveWebSocketListeners();

    // A heartbeat answer: strength up by one (up to noOfHBcount), count restarted.
    void ResetHeartBeat();
    // A missed heartbeat: strength down by one while it lies between 1 and 5.
    void HeartBeatMissed();
    // Sends the configured heartbeat text, if writable.
    void SendHeartBeat();

    const std::string& GetServerName() const { return serverName; }
    std::string GetStatus() const;
    void SetStatus(std::string_view status);
    std::shared_ptr<IOListener> GetListener() const;
    Configuration GetConfiguration() const;
    // Points later attempts (reCon true) at another node: its address and the
    // load-balancer cookie to present. The current socket, if any, is left alone.
    void UpdateAddress(const std::string& webSocketURL, const std::string& awsalbcookie);
    std::shared_ptr<Attachment> GetAttachment() const;
    // Name of the current heartbeat timer ("" when none was started).
    std::string GetHeartBeatName() const;

    std::atomic<bool> reConnection{false};  // the next connect message is "rcon"
    std::atomic<int32_t> netWorkSignalStrength{0};
    std::atomic<bool> conEstablishInProcess{false};

  private:
    void OnOpen();
    void OnMessage(const std::string& text);
    void OnError(const std::string& reason);
    void OnClosed();
    void OnHeaders(const std::string& statusMessage);
    void OnCookies(const HttpCookies& cookies);
    void ConfirmConnection();
    void Write(const std::string& data, bool heartbeat);
    void Send(const std::string& data, bool heartbeat);
    std::string TimeOutName() const;

    const std::string serverName;
    mutable std::recursive_mutex mutex_;  // the channel's lock
    Configuration config;
    std::shared_ptr<Attachment> attachment_;
    std::shared_ptr<IOListener> ioListerner;
    std::shared_ptr<HeartBeatThread> heartBeatThread;
    std::string heartBeatName_;
    std::atomic<bool> isWritable{false};

    mutable std::mutex socketMutex_;  // guards socket_ only (sends must not wait on the channel's lock)
    std::shared_ptr<WebSocketClient> socket_;
};

}  // namespace Korvell::Networking::Websockets
