#include "games/carrom/session/TurnTimer.h"

#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/session/GameEncoder.h"

namespace Korvell::Games::Carrom {

void TurnTimer::OnRemaining(float remaining, int32_t total) {
    ApplicationContainer::Instance().DispatchToManager(
        tableName, [remaining, total](Table& live, ICarromGameManager& manager) {
            manager.SetTurnTimer(live, remaining, total);
        });
}

std::string TurnTimer::TteFrame(const Table& snapshot) const {
    return GameEncoder().GetTTE(snapshot);
}

}  // namespace Korvell::Games::Carrom
