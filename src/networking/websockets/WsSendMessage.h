#pragma once

#include <string>

namespace Korvell::Networking::Websockets {

class WsSendMessage {
  public:
    // ConnectionManager::WriteDataOnServer: sent only when the channel is writable.
    static void ToServer(const std::string& serverName, const std::string& message);
};

}  // namespace Korvell::Networking::Websockets
