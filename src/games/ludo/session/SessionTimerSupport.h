#pragma once

#include <functional>
#include <memory>
#include <string>

#include "session/tables/TableSnapshot.h"

namespace Korvell::Networking::Websockets {
class BaseTimerThread;
}

namespace Korvell::Games::Ludo {

struct Table;
class ILudoGameManager;
class GameEncoder;

// What Ludo's session timers share: reaching the game manager on the main thread and
// sending on the table's channel from the timer's own thread.
class SessionTimerSupport {
  public:
    using ManagerCall = std::function<void(Table& table, ILudoGameManager& manager)>;

    // Dispatches `call` to the main thread, where it runs with the live table and the
    // game manager, or not at all when either is gone by then. Any thread.
    static void DispatchToManager(const std::string& tableName, ManagerCall call);
    // The encoder serving the snapshot's table (a plain GameEncoder when none is
    // registered for its key: all Ludo encoders build the same texts). Never null.
    static std::shared_ptr<const GameEncoder> EncoderFor(const Table& table);
    // WsSendMessage::ToServer: goes out only while the channel is writable.
    static void Send(const std::string& tableName, const std::string& text);
    // Removes the timer registered under `name` if it is `self` (a newer timer of the
    // same name stays).
    static void RemoveSelf(const std::string& name, const Networking::Websockets::BaseTimerThread* self);
};

}  // namespace Korvell::Games::Ludo
