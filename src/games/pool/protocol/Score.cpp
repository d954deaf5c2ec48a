/*
 * Derives the kind of ball a player is on from the group text and the eight-ball flag.
 */
#include "games/pool/protocol/Score.h"

#include "common/extensions/StringExtensions.h"

namespace Korvell::Games::Pool {

BallType Score::assignedBallType() const {
    // Tested before the flag: without a group the answer is None even if canPocket8Ball is set.
    if (assignedBall.empty()) {
        return BallType::None;
    }
    if (canPocket8Ball) {
        return BallType::Ball8;
    }
    if (Common::StringExtensions::IsEqualsIgnoreCase(assignedBall, "stripe")) {
        return BallType::Stripe;
    }
    if (Common::StringExtensions::IsEqualsIgnoreCase(assignedBall, "solid")) {
        return BallType::Solid;
    }
    return BallType::None;
}

}  // namespace Korvell::Games::Pool
