#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "games/pool/protocol/Ball.h"

namespace Korvell::Games::Pool::Gameplay {

// The snapshots received from the other device ("synced"), one per physics step and
// each with the turn it was taken in, so a late snapshot of an earlier shot can never
// stand in for this shot's. Main thread.
class BallSyncManager {
  public:
    // The largest step stored for `turnId`, 0 when there is none.
    std::int32_t GetLatestStep(std::int32_t turnId) const;
    // The records stored for `step` of `turnId`; empty when there are none.
    std::vector<Ball> GetBallsAtStep(std::int32_t step, std::int32_t turnId) const;
    // The turn of the last received snapshot (−1 after clearing).
    std::int32_t GetTurnIdAtStep() const { return syncTurnId; }
    // Keeps `balls` for `step` of `turnId`, replacing an earlier entry for that step.
    void AddBallsAtStep(std::int32_t step, std::int32_t turnId, std::vector<Ball> balls);
    // Drops every snapshot that is not of `turnId` (a strike keeps what already arrived
    // for its own turn).
    void KeepOnly(std::int32_t turnId);
    void ClearDictionary();
    std::size_t Count() const { return ballsAtStep.size(); }

  private:
    struct Entry {
        std::int32_t turnId = 0;
        std::vector<Ball> balls;
    };
    std::map<std::int32_t, Entry> ballsAtStep;
    std::int32_t syncTurnId = -1;
};

}  // namespace Korvell::Games::Pool::Gameplay
