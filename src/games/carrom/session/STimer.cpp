/*
 * Turns countdown ticks into display calls on the game manager. Both the tick and the end hook go
 * through Show, which picks the manager call by the snapshot's game type and dispatches it to the
 * main thread. The snapshot only decides the route; the manager receives the live table.
 */
#include "games/carrom/session/STimer.h"

#include "games/carrom/protocol/GameTypes.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/session/GameEncoder.h"
#include "session/tables/IgnoreCase.h"

namespace Korvell::Games::Carrom {

std::string STimer::PsFrame(const Table& snapshot) const {
    // Every Carrom encoder builds the same texts.
    return GameEncoder().GetPS(snapshot);
}

void STimer::OnCount(const Table& snapshot, int32_t counter) {
    Show(snapshot, counter, true);
}

void STimer::OnEnd(const Table& snapshot) {
    Show(snapshot, 0, false);
}

void STimer::Show(const Table& snapshot, int32_t counter, bool show) {
    using Session::IgnoreCase;
    const std::string& type = snapshot.gameDefinition.gameType;
    auto& container = ApplicationContainer::Instance();
    if (IgnoreCase::Equals(type, GameTypes::ClassicRegular) || IgnoreCase::Equals(type, GameTypes::FreestyleRegular)) {
        // Count and flag are captured by value, since the call runs on another thread after this
        // tick has returned. A game type matching neither branch dispatches nothing.
        container.DispatchToManager(tableName, [counter, show](Table& live, ICarromGameManager& manager) {
            manager.ShowGameStartTimer(live, counter, show);
        });
    } else if (IgnoreCase::Equals(type, GameTypes::ClassicBo3)) {
        container.DispatchToManager(tableName, [counter, show](Table&, ICarromGameManager& manager) {
            manager.UpdateBoxGameStartTimer(counter, show);
        });
    }
}

}  // namespace Korvell::Games::Carrom
