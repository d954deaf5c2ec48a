/*
 * Runs the shared GameService steps for the real-money tables and logs after each, so a line
 * appears only when the base step returned without throwing.
 */
#include "games/ludo/session/RealGameService.h"

#include "common/debugger/Debug.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;

void RealGameService::ExecuteG(const Cmd& command) {
    GameService::ExecuteG(command);
    Debug::Log("RealGameService - ExecuteG on Server: " + command->tableID);
}

void RealGameService::PostExecuteConnectAck(const Cmd& command) {
    GameService::PostExecuteConnectAck(command);
    Debug::Log("RealGameService - PostExecuteConnectAck: " + command->data);
}

}  // namespace Korvell::Games::Ludo
