/*
 * Builds and writes two log lines outside the service template, joining the kind, a fixed text and
 * the table name or body.
 */
#include "session/services/KindLog.h"

#include "common/debugger/Debug.h"

namespace Korvell::Session {

void KindLog::AfterG(std::string_view kind, const std::string& table) {
    Common::Debugger::Debug::Log(std::string(kind) + " - ExecuteG on Server: " + table);
}

void KindLog::AfterConnectAck(std::string_view kind, const std::string& body) {
    Common::Debugger::Debug::Log(std::string(kind) + " - PostExecuteConnectAck: " + body);
}

}  // namespace Korvell::Session
