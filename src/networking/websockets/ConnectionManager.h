#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "networking/websockets/Configuration.h"
#include "networking/websockets/IOListener.h"

namespace Korvell::Networking::Websockets {

class IOHandler;

// The process-wide map of channels by name. Every operation that names a channel
// does nothing when no channel is registered under that name. Any thread.
class ConnectionManager {
  public:
    static ConnectionManager& Instance();

    // Registers a new channel and connects it as a first attempt. A name already in
    // use is an error: logged, nothing changes.
    void CreateConnection(const Configuration& configuration, std::shared_ptr<IOListener> ioListener,
                          const std::string& serverName);
    // Connects again with the stored configuration and listener; reConnect marks a
    // later attempt.
    void ConnectWith(const std::string& serverName, bool reConnect);
    void WriteDataOnServer(const std::string& serverName, const std::string& data);
    void WriteInitialDataOn(const std::string& serverName, const std::string& data);
    // Closes the channel without reporting anything (it stays registered).
    void CloseConnectionBy(const std::string& serverName);
    void ResetHeartBeatBy(const std::string& serverName);
    // `hbCount` is not used.
    void SetHBFailCount(int32_t hbCount, const std::string& serverName);
    void SendHeartBeatTo(const std::string& serverName);
    // Marks every channel "UnReg", closes it and empties the map.
    void CloseAllConnections();
    std::shared_ptr<IOHandler> GetIOHandler(const std::string& serverName) const;

  private:
    ConnectionManager() = default;

    mutable std::recursive_mutex mutex_;
    std::map<std::string, std::shared_ptr<IOHandler>> ioDictionary;
};

}  // namespace Korvell::Networking::Websockets
