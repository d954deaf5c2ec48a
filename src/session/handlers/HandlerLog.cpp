/*
 * Builds the service handlers' arrival and failure lines. Received passes SessionLog a function
 * that builds the masked text, while Failed writes straight to the error log and leaves the body
 * out.
 */
#include "session/handlers/HandlerLog.h"

#include <string>

#include "common/debugger/Debug.h"
#include "common/debugger/LogMasking.h"
#include "session/services/SessionLog.h"

namespace Korvell::Session {

void HandlerLog::Received(const char* handler, const SessionCommand& command) {
    SessionLog::Log([&] {
        return std::string(handler) +
               " : command : data = " + Common::Debugger::LogMasking::MaskAuthToken(command.data);
    });
}

void HandlerLog::Failed(const char* handler, const SessionCommand& command, const char* reason) {
    std::string line = std::string(handler) + " failed on " + command.protocolName;
    // A null reason means the exception was not a std::exception, so the line ends at the protocol
    // name.
    if (reason) {
        line += std::string(": ") + reason;
    }
    Common::Debugger::Debug::LogError(line);
}

}  // namespace Korvell::Session
