/*
 * Logs the data of an incoming error command and ignores a null one; it changes neither the
 * command nor any table.
 */
#include "session/handlers/ErrorHandler.h"

#include "common/debugger/Debug.h"
#include "networking/websockets/Command.h"

namespace Korvell::Session {

void ErrorHandler::Handle(const std::shared_ptr<Networking::Websockets::Command>& command) {
    if (command) {
        Common::Debugger::Debug::Log("ErrorHandler : command : data = " + command->data);
    }
}

}  // namespace Korvell::Session
