/*
 * Stores snapshots in a map ordered by step, one entry per step, and checks the turn kept in the
 * entry on lookup.
 */
#include "games/pool/table/BallSyncManager.h"

#include <utility>

namespace Korvell::Games::Pool::Gameplay {

std::int32_t BallSyncManager::GetLatestStep(std::int32_t turnId) const {
    // Steps ascend in the map, so the first match from the back is the largest: with turn 3 at 50
    // and 100 and turn 2 at 150, turn 3 gives 100.
    for (auto it = ballsAtStep.rbegin(); it != ballsAtStep.rend(); ++it) {
        if (it->second.turnId == turnId) {
            return it->first;
        }
    }
    return 0;
}

std::vector<Ball> BallSyncManager::GetBallsAtStep(std::int32_t step, std::int32_t turnId) const {
    auto found = ballsAtStep.find(step);
    if (found == ballsAtStep.end() || found->second.turnId != turnId) {
        return {};
    }
    return found->second.balls;
}

void BallSyncManager::AddBallsAtStep(std::int32_t step, std::int32_t turnId, std::vector<Ball> balls) {
    ballsAtStep[step] = Entry{turnId, std::move(balls)};
    syncTurnId = turnId;
}

void BallSyncManager::KeepOnly(std::int32_t turnId) {
    std::erase_if(ballsAtStep, [turnId](const auto& entry) { return entry.second.turnId != turnId; });
}

void BallSyncManager::ClearDictionary() {
    ballsAtStep.clear();
    syncTurnId = -1;
}

}  // namespace Korvell::Games::Pool::Gameplay
