/*
 * Runs GameService's step first in both overrides and then adds one log line, the table's ID for
 * one and the raw message body for the other.
 */
#include "games/carrom/session/PlayGameService.h"

#include "common/debugger/Debug.h"

namespace Korvell::Games::Carrom {

void PlayGameService::ExecuteG(const Cmd& command) {
    GameService::ExecuteG(command);
    Common::Debugger::Debug::Log("PlayGameService - ExecuteG on Server: " + command->tableID);
}

void PlayGameService::PostExecuteConnectAck(const Cmd& command) {
    GameService::PostExecuteConnectAck(command);
    Common::Debugger::Debug::Log("PlayGameService - PostExecuteConnectAck: " + command->data);
}

}  // namespace Korvell::Games::Carrom
