#include "games/carrom/session/TurnTimer.h"

#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/session/GameEncoder.h"

namespace Korvell::Games::Carrom {

void TurnTimer::OnRemaining(float remaining, int32_t total) {
    // The clock shows the latest time left; older ticks still pending are replaced.
    ApplicationContainer::Instance().DispatchKeyedToManager(
        tableName + "-TurnTimer", tableName,
        [remaining, total](Table& live, ICarromGameManager& manager) { manager.SetTurnTimer(live, remaining, total); },
        Session::MainThreadGateway::KeyPolicy::ReplacePending);
}

std::string TurnTimer::TteFrame(const Table& snapshot) const {
    return GameEncoder().GetTTE(snapshot);
}

}  // namespace Korvell::Games::Carrom
