#pragma once

#include <string>
#include <string_view>

namespace Korvell::Networking::Websockets {
class BaseTimerThread;
}

namespace Korvell::Session {

// What every session timer does from its own thread besides reaching the game manager:
// sending on the table's channel and removing itself from the registry.
class TimerSupport {
  public:
    // WsSendMessage::ToServer: goes out only while the channel is writable. Any thread.
    static void Send(const std::string& tableName, const std::string& text);
    // Removes the timer registered under the table's `entry` if it is `self` (a newer
    // timer of the same name stays). Any thread.
    static void RemoveSelf(const std::string& tableName, std::string_view entry,
                           const Networking::Websockets::BaseTimerThread* self);
};

}  // namespace Korvell::Session
