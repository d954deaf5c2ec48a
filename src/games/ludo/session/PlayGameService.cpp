/*
 * Runs the shared GameService steps for the free tables and logs after each, so a line appears
 * only when the base step returned without throwing.
 */
#include "games/ludo/session/PlayGameService.h"

#include "common/debugger/Debug.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;

void PlayGameService::ExecuteG(const Cmd& command) {
    GameService::ExecuteG(command);
    Debug::Log("PlayGameService - ExecuteG on Server: " + command->tableID);
}

void PlayGameService::PostExecuteConnectAck(const Cmd& command) {
    GameService::PostExecuteConnectAck(command);
    Debug::Log("PlayGameService - PostExecuteConnectAck: " + command->data);
}

}  // namespace Korvell::Games::Ludo
