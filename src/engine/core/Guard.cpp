/*
 * Builds one failure line from what failed and the reason, if given, and passes it to the caller's
 * log function, if any.
 */
#include "engine/core/Guard.h"

#include "engine/core/Logger.h"

namespace Korvell::Engine {

void Guard::EngineError(std::string_view text) {
    Logger::LogError(text);
}

void Guard::Report(Log log, std::string_view what, const char* reason) {
    std::string line(what);
    line += " failed";
    if (reason != nullptr) {
        line += ": ";
        line += reason;
    }
    if (log != nullptr) {
        log(line);
    }
}

}  // namespace Korvell::Engine
