/*
 * Answers the cookie acknowledgement by having GameListener send the connect message for the
 * command's table. The send runs inside Engine::Guard, which is given the handler's name and the
 * error logger.
 */
#include "session/handlers/CookieAckHandler.h"

#include "common/debugger/Debug.h"
#include "engine/core/Guard.h"
#include "networking/websockets/Command.h"
#include "session/channel/GameListener.h"
#include "session/queue/SessionCommand.h"

namespace Korvell::Session {

void CookieAckHandler::Handle(const std::shared_ptr<Networking::Websockets::Command>& base) {
    auto command = std::dynamic_pointer_cast<SessionCommand>(base);
    // The cast gives null for a null command or another command type; both are ignored.
    if (!command) {
        return;
    }
    Engine::Guard::Run(
        "AwsAlbCookieAckHandler", [&] { GameListener::SendConnectMessage(command->tableID); },
        &Common::Debugger::Debug::LogError);
}

}  // namespace Korvell::Session
