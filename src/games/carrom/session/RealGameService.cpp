/*
 * Runs GameService's step first in both methods, then writes a log line naming the service, with
 * the table's ID or the raw message body.
 */
#include "games/carrom/session/RealGameService.h"

#include "common/debugger/Debug.h"

namespace Korvell::Games::Carrom {

void RealGameService::ExecuteG(const Cmd& command) {
    GameService::ExecuteG(command);
    Common::Debugger::Debug::Log("RealGameService - ExecuteG on Server: " + command->tableID);
}

void RealGameService::PostExecuteConnectAck(const Cmd& command) {
    GameService::PostExecuteConnectAck(command);
    Common::Debugger::Debug::Log("RealGameService - PostExecuteConnectAck: " + command->data);
}

}  // namespace Korvell::Games::Carrom
