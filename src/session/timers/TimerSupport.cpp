/*
 * Passes the timers' sends to WsSendMessage and their removals to the ThreadMonitors registry.
 */
#include "session/timers/TimerSupport.h"

#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/WsSendMessage.h"
#include "session/timers/TimerNames.h"

namespace Korvell::Session {

void TimerSupport::Send(const std::string& tableName, const std::string& text) {
    Networking::Websockets::WsSendMessage::ToServer(tableName, text);
}

void TimerSupport::RemoveSelf(const std::string& tableName, std::string_view entry,
                              const Networking::Websockets::BaseTimerThread* self) {
    // The full name is built here from table and entry, so the timer must have been registered
    // under that same format.
    Networking::Websockets::ThreadMonitors::Instance().RemoveTimerIfSame(
        TimerNames::GetFormattedTimerName(tableName, entry), self);
}

}  // namespace Korvell::Session
