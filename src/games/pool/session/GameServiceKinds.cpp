/*
 * Runs the shared GameService step before logging, so a step that throws leaves no tagged line.
 */
#include "games/pool/session/GameServiceKinds.h"

#include <string>

#include "common/debugger/Debug.h"

namespace Korvell::Games::Pool {

void TaggedGameService::ExecuteG(const Cmd& command) {
    GameService::ExecuteG(command);
    // The string_view tag becomes a std::string first, because + needs one to join it.
    Common::Debugger::Debug::Log(std::string(tag_) + " - ExecuteG on Server: " + command->tableID);
}

void TaggedGameService::PostExecuteConnectAck(const Cmd& command) {
    GameService::PostExecuteConnectAck(command);
    Common::Debugger::Debug::Log(std::string(tag_) + " - PostExecuteConnectAck: " + command->data);
}

}  // namespace Korvell::Games::Pool
