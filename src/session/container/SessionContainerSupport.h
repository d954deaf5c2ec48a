#pragma once

#include <map>
#include <memory>
#include <string>

#include "networking/websockets/Handler.h"

namespace Korvell::Session {

// The game-neutral steps of every SessionContainer, compiled once. Main thread.
struct SessionContainerSupport {
    static void ShutDownSession();
    static void RegisterHandlers(
        const std::map<std::string, std::shared_ptr<Networking::Websockets::Handler>>& handlers);
    static std::string RandomSuffix();
    static void LogQuit();
};

}  // namespace Korvell::Session
