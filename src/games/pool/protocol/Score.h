#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "games/pool/protocol/Ball.h"
#include "games/pool/protocol/BallType.h"

namespace Korvell::Games::Pool {

// One player's standing, as the server sends it after every turn.
struct Score {
    std::string playerName;
    bool turnSkipped = false;
    bool ball8Pocketed = false;
    std::int32_t remainingSkips = 0;
    std::int32_t messageIcon = 0;
    std::string message;
    std::string assignedBall;  // "solid", "stripe" or empty
    std::vector<Ball> pocketedBalls;
    bool canPocket8Ball = false;

    // None without a group; Ball8 once on the eight; else the group.
    BallType assignedBallType() const;
};

BOOST_DESCRIBE_STRUCT(Score, (),
                      (playerName, turnSkipped, ball8Pocketed, remainingSkips, messageIcon, message, assignedBall,
                       pocketedBalls, canPocket8Ball))

}  // namespace Korvell::Games::Pool
