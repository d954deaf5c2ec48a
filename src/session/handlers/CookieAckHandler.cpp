#include "session/handlers/CookieAckHandler.h"

#include "networking/websockets/Command.h"
#include "session/channel/GameListener.h"
#include "session/queue/SessionCommand.h"
#include "session/services/Guarded.h"

namespace Korvell::Session {

void CookieAckHandler::Handle(const std::shared_ptr<Networking::Websockets::Command>& base) {
    auto command = std::dynamic_pointer_cast<SessionCommand>(base);
    if (!command) {
        return;
    }
    Guarded::Run("AwsAlbCookieAckHandler", [&] { GameListener::SendConnectMessage(command->tableID); });
}

}  // namespace Korvell::Session
