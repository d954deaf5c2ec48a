/*
 * Passes a message for a named server to the shared ConnectionManager instance, keeping no state
 * of its own.
 */
#include "networking/websockets/WsSendMessage.h"

#include "networking/websockets/ConnectionManager.h"

namespace Korvell::Networking::Websockets {

void WsSendMessage::ToServer(const std::string& serverName, const std::string& message) {
    ConnectionManager::Instance().WriteDataOnServer(serverName, message);
}

}  // namespace Korvell::Networking::Websockets
