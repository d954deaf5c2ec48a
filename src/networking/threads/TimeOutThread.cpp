/*
 * Logs a connection attempt's count and, once it is used up, gives the attempt up: the timer
 * leaves the registry, the channel's socket is silenced, then the listener hears of the failure.
 */
#include "networking/threads/TimeOutThread.h"

#include <exception>

#include "common/debugger/Debug.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ConnectionManager.h"
#include "networking/websockets/IOHandler.h"

namespace Korvell::Networking::Websockets {

using Common::Debugger::Debug;

void TimeOutThread::CountDown(int32_t counter) {
    Debug::Log("BaseTimerThread -> TimeOutThread CountDown " + std::to_string(counter) + ", " + timerName);
}

void TimeOutThread::EndTime() {
    Debug::Log("TimeOutThread timerName Enter: " + serverName);
    try {
        // Must come before the report: IOHandler::Connect returns early while a timer holds this
        // name, so a retry started by the listener would be lost.
        ThreadMonitors::Instance().RemoveTimerIfSame(timerName, this);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in TimeOutThread EndTime: ") + e.what());
    }
    isRun = false;
    auto channel = ConnectionManager::Instance().GetIOHandler(serverName);
    if (!channel) {
        return;
    }
    channel->RemoveWebSocketListeners();
    if (auto listener = channel->GetListener()) {
        listener->ConnectionFailure(channel->reConnection);
    }
}

}  // namespace Korvell::Networking::Websockets
