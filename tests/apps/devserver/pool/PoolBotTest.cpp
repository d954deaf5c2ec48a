/*
 * Checks the three steps of a bot's shot: choosing a target among the balls the rules allow,
 * turning it into a strike, and completing the shot report. The functions are called directly,
 * without a room.
 */
#include "devserver/pool/PoolBot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Korvell::DevServer::Pool {
namespace {

Wire::Ball BallAt(int id, float x, float z, bool pocketed = false) {
    Wire::Ball ball;
    ball.id = id;
    ball.pos = Wire::JsonVector3(x, 0.0f, z);
    ball.isPocketed = pocketed;
    return ball;
}

TEST(PoolBotTest, AimsAtTheLowestLegalBallStillOnTheTable) {
    PoolRules rules(PoolVariant::NineBall, {"ann", "bot1"});
    const std::vector<Wire::Ball> balls = {BallAt(4, 0, 0), BallAt(1, 0, 0, true), BallAt(2, 1, 1)};
    // The rules say ball 1 is the target; the state says it is down (a stale record):
    // with no legal ball known the bot aims along the table.
    EXPECT_FALSE(PoolBot::ChooseTarget(rules, balls));
    PoolRules eight(PoolVariant::EightBall, {"ann", "bot1"});
    // Ball 4 comes first in the list and ball 1 is down, so 2 wins by its number and not by its
    // position.
    const auto target = PoolBot::ChooseTarget(eight, balls);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->id, 2) << "the lowest legal ball not pocketed";
}

TEST(PoolBotTest, StrikesStraightAtTheTargetWithTheFixedImpulse) {
    // The offset from (1, 1) to (4, 5) is 3 and 4 with length 5, hence the shares 0.6 and 0.8. The
    // cue ball's height of 0.2 must not tilt the force.
    const auto strike = PoolBot::Aim(Wire::JsonVector3(1, 0.2f, 1), BallAt(3, 4, 5));
    EXPECT_EQ(strike.cueBallPos, Wire::JsonVector3(1, 0.2f, 1));
    EXPECT_FLOAT_EQ(strike.strikeForce.y, 0.0f);
    EXPECT_NEAR(strike.strikeForce.x, 0.6f * PoolBot::kStrikeImpulse, 1e-4);
    EXPECT_NEAR(strike.strikeForce.z, 0.8f * PoolBot::kStrikeImpulse, 1e-4);
    const auto blind = PoolBot::Aim(Wire::JsonVector3(0, 0, 0), std::nullopt);
    EXPECT_NEAR(std::hypot(blind.strikeForce.x, blind.strikeForce.z), PoolBot::kStrikeImpulse, 1e-4);
}

TEST(PoolBotTest, ALuckyReportPutsTheTargetDownAfterWhatThePhysicsPocketed) {
    ShotReport seen;
    seen.balls = {BallAt(2, 0, 0), BallAt(5, 0, 0, true)};
    // Ball 5 already holds place 0 in the pocketing order, so the lucky target gets 1.
    seen.balls[1].pocketedSeq = 0;
    const auto lucky = PoolBot::Report(seen, BallAt(2, 0, 0), true, 4);
    EXPECT_EQ(lucky.firstHitBallId, 2);
    EXPECT_TRUE(lucky.balls[0].isPocketed);
    EXPECT_EQ(lucky.balls[0].pocketId, 4);
    EXPECT_EQ(lucky.balls[0].pocketedSeq, 1);
    // The same input is used again, so Report must leave it unchanged.
    const auto miss = PoolBot::Report(seen, BallAt(2, 0, 0), false, 4);
    EXPECT_FALSE(miss.balls[0].isPocketed);
    EXPECT_GT(miss.balls[0].hitRailCount, 0) << "a miss is still a fair shot";
    seen.firstHitBallId = 5;
    EXPECT_EQ(PoolBot::Report(seen, BallAt(2, 0, 0), true, 1).firstHitBallId, 5) << "what the device saw stands";
}

}  // namespace
}  // namespace Korvell::DevServer::Pool
