/*
 * Gathers the session's shared shutdown, handler registration, random text and quit logging,
 * passing the work to process-wide networking objects. The struct holds no state of its own, so
 * calls act on whatever those singletons currently hold.
 */
#include "session/container/SessionContainerSupport.h"

#include "common/debugger/Debug.h"
#include "networking/threads/AppCommon.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ApplicationContext.h"
#include "networking/websockets/ConnectionManager.h"

namespace Korvell::Session {

void SessionContainerSupport::ShutDownSession() {
    Networking::Websockets::ThreadMonitors::Instance().ShutDownAll();
    Networking::Websockets::ConnectionManager::Instance().CloseAllConnections();
}

void SessionContainerSupport::RegisterHandlers(
    const std::map<std::string, std::shared_ptr<Networking::Websockets::Handler>>& handlers) {
    Common::Debugger::Debug::Log("InitializeHandlers");
    // The map is passed on as it is, so handler names must already be in the form used for lookup.
    Networking::Websockets::ApplicationContext::CreateHandlers(handlers);
}

std::string SessionContainerSupport::RandomSuffix() {
    return std::to_string(Networking::Websockets::AppCommon::GetRandomNumber());
}

// Writes the log line only; this method clears no data itself.
void SessionContainerSupport::LogQuit() {
    Common::Debugger::Debug::Log("ApplicationContainer - OnApplicationQuit: ClearGameData");
}

}  // namespace Korvell::Session
