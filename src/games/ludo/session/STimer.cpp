/*
 * Supplies the Ludo parts of the shared start countdown: the text it sends and the count it shows.
 */
#include "games/ludo/session/STimer.h"

#include "games/ludo/protocol/GameTypes.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/EncoderLocator.h"
#include "games/ludo/session/GameEncoder.h"
#include "session/tables/IgnoreCase.h"

namespace Korvell::Games::Ludo {

std::string STimer::PsFrame(const Table& snapshot) const {
    return EncoderLocator::EncoderFor(snapshot)->GetPS(snapshot);
}

void STimer::OnCount(const Table& snapshot, int32_t counter) {
    const std::string& key = snapshot.gameDefinition.gameType;
    // The match ignores case; for another game type this method does nothing.
    if (Session::IgnoreCase::Equals(key, GameTypes::SpeedRegular) ||
        Session::IgnoreCase::Equals(key, GameTypes::ClassicRegular)) {
        ApplicationContainer::Instance().DispatchToManager(
            tableName, [counter](Table& live, ILudoGameManager& manager) {
                // The manager gets the live table, not the snapshot, which served only to read the
                // game type.
                manager.ShowGameStartTimer(live, counter, true);
            });
    }
}

}  // namespace Korvell::Games::Ludo
