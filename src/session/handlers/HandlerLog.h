#pragma once

#include "session/queue/SessionCommand.h"

namespace Korvell::Session {

// The handlers' log lines, compiled once: "<Handler> : command : data = <body>" (the
// token masked) when a message arrives, and the failure that ended it.
struct HandlerLog {
    static void Received(const char* handler, const SessionCommand& command);
    static void Failed(const char* handler, const SessionCommand& command, const char* reason);
};

}  // namespace Korvell::Session
