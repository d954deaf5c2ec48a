/*
 * Passes every tick of the wait-for-opponent countdown to the game manager, finding the table by
 * name at dispatch instead of holding it.
 */
#include "games/carrom/session/ConATimer.h"

#include "games/carrom/session/ApplicationContainer.h"

namespace Korvell::Games::Carrom {

void ConATimer::OnCount(int32_t counter) {
    ApplicationContainer::Instance().DispatchToManager(tableName, [counter](Table& live, ICarromGameManager& manager) {
        manager.SetConnected(static_cast<float>(counter), live);
    });
}

}  // namespace Korvell::Games::Carrom
