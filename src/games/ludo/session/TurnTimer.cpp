/*
 * Connects the shared turn countdown to Ludo: the time left goes to the game manager, and the
 * closing text comes from the encoder for the table.
 */
#include "games/ludo/session/TurnTimer.h"

#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/EncoderLocator.h"
#include "games/ludo/session/GameEncoder.h"

namespace Korvell::Games::Ludo {

void TurnTimer::OnRemaining(float remaining, int32_t total) {
    // Both values are copied, since this method may have returned before the manager is called.
    ApplicationContainer::Instance().DispatchToManager(
        tableName, [remaining, total](Table&, ILudoGameManager& manager) { manager.UpdateTurnTimer(remaining, total); });
}

std::string TurnTimer::TteFrame(const Table& snapshot) const {
    return EncoderLocator::EncoderFor(snapshot)->GetTTE(snapshot);
}

}  // namespace Korvell::Games::Ludo
