/*
 * Turns timer ticks into game manager calls and supplies the frames the timers need. Ticks go
 * through DispatchToManager under the table's name and are handed the live table; frames are
 * encoded from the snapshot passed in.
 */
#include "games/pool/session/SessionTimers.h"

#include "games/pool/session/ApplicationContainer.h"
#include "games/pool/session/GameEncoder.h"
#include "games/pool/session/Locators.h"

namespace Korvell::Games::Pool {

namespace {

// Returns an empty string when no encoder serves the snapshot's game type and kind.
template <class Frame>
std::string Encoded(const Table& snapshot, Frame frame) {
    auto encoder = EncoderLocator::GetGameEncoder(snapshot.gameDefinition.gameType, snapshot.isRealTable);
    return encoder ? frame(*encoder) : std::string();
}

}  // namespace

void ConATimer::OnCount(int32_t counter) {
    ApplicationContainer::Instance().DispatchToManager(
        tableName, [counter](Table& live, IPoolGameManager& manager) {
            manager.SetConnected(static_cast<float>(counter), live);
        });
}

std::string STimer::PsFrame(const Table& snapshot) const {
    // Capturing by reference works because Encoded calls the lambda before it returns.
    return Encoded(snapshot, [&](const GameEncoder& encoder) { return encoder.GetPS(snapshot); });
}

void STimer::OnCount(const Table&, int32_t counter) {
    // startCount_ is copied into the lambda, so the deferred call does not reach back into the
    // timer.
    ApplicationContainer::Instance().DispatchToManager(
        tableName, [counter, start = startCount_](Table&, IPoolGameManager& manager) {
            manager.ShowGameStartTimer(counter, start, true);
        });
}

void TurnTimer::OnRemaining(float remaining, int32_t totalTime) {
    ApplicationContainer::Instance().DispatchToManager(
        tableName, [remaining, totalTime](Table& live, IPoolGameManager& manager) {
            manager.SetTurnTimer(live, remaining, totalTime);
        });
}

std::string TurnTimer::TteFrame(const Table& snapshot) const {
    return Encoded(snapshot, [&](const GameEncoder& encoder) { return encoder.GetTTE(snapshot); });
}

}  // namespace Korvell::Games::Pool
