#pragma once

#include <cstdint>
#include <string>

#include "games/pool/protocol/BallType.h"

namespace Korvell::Games::Pool::Gameplay {

// The fields of the Pool table record the cue reads and writes: the session layer keeps
// one and hands the cue a pointer to it. Main thread.
struct CueTable {
    std::string gameType;  // "classic_regular", "9ballpool_regular", ...
    bool isPracticeGame = false;
    bool isSelfActivePlayer = false;
    BallType activeAssignedBall = BallType::None;  // the active player's group (Ball8 once on the eight)
    std::int32_t lowestNumberedBall = 1;           // nine-ball: the ball that must be hit first
    std::int32_t aimedBallId = 0;                  // the aim's target ball, 0 for a rail

    // A practice table has only the local player.
    bool IsSelfActivePlayer() const { return isPracticeGame || isSelfActivePlayer; }
    BallType ActiveAssignedBall() const { return activeAssignedBall; }
};

}  // namespace Korvell::Games::Pool::Gameplay
