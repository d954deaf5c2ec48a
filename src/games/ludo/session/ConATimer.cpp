/*
 * Passes each count of the wait countdown to the game manager, reaching the live table by its name
 * at every tick.
 */
#include "games/ludo/session/ConATimer.h"

#include "games/ludo/session/ApplicationContainer.h"

namespace Korvell::Games::Ludo {

ConATimer::ConATimer(int32_t count, int32_t timeUnit, std::string tableName_,
                     std::shared_ptr<Session::TableSnapshot<Table>>)
    : Session::ConATimer(count, timeUnit, std::move(tableName_)) {}

void ConATimer::OnCount(int32_t counter) {
    // The lambda copies counter, so it does not depend on this call's stack.
    ApplicationContainer::Instance().DispatchToManager(tableName, [counter](Table& live, ILudoGameManager& manager) {
        manager.SetConnected(static_cast<float>(counter), live);
    });
}

}  // namespace Korvell::Games::Ludo
