/*
 * Gives timers, which run on their own threads, a way to the game manager, an encoder, the table's
 * channel and the timer registry. Manager calls are handed to the main thread; the other helpers
 * do their work on the calling thread.
 */
#include "games/ludo/session/SessionTimerSupport.h"

#include "games/ludo/launcher/Table.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/EncoderLocator.h"
#include "games/ludo/session/GameEncoder.h"
#include "games/ludo/session/ILudoGameManager.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/WsSendMessage.h"
#include "session/services/MainThreadGateway.h"

namespace Korvell::Games::Ludo {

void SessionTimerSupport::DispatchToManager(const std::string& tableName, ManagerCall call) {
    // The name is copied and the call moved into the closure, because the caller's arguments may
    // be gone when the main thread runs it.
    Session::MainThreadGateway::Dispatch([tableName, call = std::move(call)] {
        auto& container = ApplicationContainer::Instance();
        // Looked up when the closure runs, not when it is queued, so a table removed in between is
        // skipped.
        auto table = container.GetTable(tableName);
        auto manager = container.GetGameManager();
        if (table && manager) {
            call(*table, *manager);
        }
    });
}

std::shared_ptr<const GameEncoder> SessionTimerSupport::EncoderFor(const Table& table) {
    if (auto encoder = EncoderLocator::GetGameEncoder(table.gameDefinition.gameType, table.isRealTable)) {
        return encoder;
    }
    // Every Ludo encoder builds the same texts: a clock message still goes out for a key
    // that no encoder is registered under.
    static const auto fallback = std::make_shared<const GameEncoder>();
    return fallback;
}

void SessionTimerSupport::Send(const std::string& tableName, const std::string& text) {
    Networking::Websockets::WsSendMessage::ToServer(tableName, text);
}

void SessionTimerSupport::RemoveSelf(const std::string& name,
                                     const Networking::Websockets::BaseTimerThread* self) {
    // The name alone is not enough: if timer B has replaced timer A under one name and A ends
    // later, A's pointer does not match and B stays registered.
    Networking::Websockets::ThreadMonitors::Instance().RemoveTimerIfSame(name, self);
}

}  // namespace Korvell::Games::Ludo
