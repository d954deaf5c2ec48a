// Whole shots on the table scene: a break to rest in both variants, determinism of two
// worlds, and the rack channel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PoolTableFixture.h"
#include "common/json/JsonRecord.h"
#include "engine/physics3d/Collider.h"
#include "games/pool/physics/BallStoppingTrigger.h"
#include "games/pool/physics/BallsAcceleratingTrigger.h"
#include "games/pool/physics/PocketedBallHolder.h"
#include "games/pool/scene/PoolTableLayout.h"

namespace Korvell::Games::Pool::Testing {
namespace {

using Layout = PoolTableLayout;

std::string Snapshot(const PoolTableObjects& table, const std::vector<Gameplay::PoolBall*>& balls) {
    std::string all;
    for (auto* b : balls) {
        all += Common::Json::Write(b->GetBallObj());
    }
    return all + Common::Json::Write(table.cueBall->GetBallObj());
}

class BreakTest : public PoolTableFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    // What the table does for a breaking turn.
    void Rack(float seed = 0.0f) {
        for (auto* b : balls) {
            b->SetForBreaking(seed);
        }
        table.ballStoppingTrigger->Setforbreaking();
        table.cueBall->SetForBreaking(seed);
        Gameplay::PoolBall::PocketedCount = 0;
    }
};

TEST_P(BreakTest, ABreakComesToRestWithEveryBallOnTheBedOrInTheRack) {
    Build(GetParam());
    Break();
    ASSERT_GT(RunToRest(), 0);
    for (auto* b : balls) {
        const auto p = b->Position();
        if (b->IsPocketed()) {
            EXPECT_NEAR(p.x, Layout::kChannelX, 0.2f) << b->id;  // down the rack channel
        } else {
            EXPECT_LT(std::abs(p.x), Layout::kHalfLength) << b->id;
            EXPECT_LT(std::abs(p.z), Layout::kHalfWidth) << b->id;
            EXPECT_GT(p.y, b->lowerYPos - 1e-6f) << b->id;
            EXPECT_LT(p.y, b->upperYPos + 1e-6f) << b->id;
        }
    }
    EXPECT_GT(effects.Count(Gameplay::CLIP::BALL_HIT_BALL), 0);
    EXPECT_GT(effects.Count(Gameplay::CLIP::BALL_HIT_RAIL), 0);
    // The break was the cue ball's: its first ball is the rack's apex.
    ASSERT_NE(table.cueBall->FirstHitBall(), nullptr);
    EXPECT_EQ(table.cueBall->FirstHitBall()->id, 1);
}

TEST_P(BreakTest, TwoTablesBuiltAlikeBreakBitIdenticallyHoweverLongTheyIdled) {
    Build(GetParam());
    Rack(0.5f);
    Ticks(1);
    Break({50.0f, 0.0f, 0.7f}, {0.0f, 0.1f, 0.05f});
    RunToRest();
    const std::string first = Snapshot(table, balls);

    Engine::Engine::Instance().Reset();
    Engine::Platform::UseTestDoubles();
    Build(GetParam());
    // This table idles first with its balls resting dynamic on the bed: cached
    // contacts and their impulses and sleep timers must not reach the break.
    Ticks(300);
    Rack(0.5f);
    Ticks(1);
    Break({50.0f, 0.0f, 0.7f}, {0.0f, 0.1f, 0.05f});
    RunToRest();
    EXPECT_EQ(Snapshot(table, balls), first);
}

// A played shot (balls pocketed, rolled down the rack, slept on the bed) and a re-rack:
// nothing of that shot may reach the next break, which must be a fresh table's to the bit.
TEST_P(BreakTest, ABreakAfterAPlayedShotIsBitIdenticalToAFreshTablesBreak) {
    Build(GetParam());
    Rack(0.5f);
    Ticks(1);
    Break({50.0f, 0.0f, -0.7f}, {0.0f, 0.05f, 0.0f});  // pockets a ball and the cue ball
    ASSERT_GT(RunToRest(), 0);
    Ticks(200);  // rack balls settle, resting balls fall asleep
    int pocketed = 0;
    for (auto* b : balls) {
        pocketed += b->IsPocketed() ? 1 : 0;
    }
    ASSERT_GT(pocketed, 0) << "the first shot must pocket balls to test anything";
    ASSERT_TRUE(table.cueBall->IsPocketed());
    Rack(0.5f);
    Ticks(1);
    Break({50.0f, 0.0f, 0.7f}, {0.0f, 0.1f, 0.05f});
    RunToRest();
    const std::string played = Snapshot(table, balls);

    Engine::Engine::Instance().Reset();
    Engine::Platform::UseTestDoubles();
    Build(GetParam());
    Rack(0.5f);
    Ticks(1);
    Break({50.0f, 0.0f, 0.7f}, {0.0f, 0.1f, 0.05f});
    RunToRest();
    EXPECT_EQ(Snapshot(table, balls), played);
}

INSTANTIATE_TEST_SUITE_P(Variants, BreakTest, ::testing::Values("classic_regular", "9ballpool_regular"),
                         [](const auto& p) { return std::string(p.param[0] == '9' ? "NineBall" : "EightBall"); });

struct RackCase {
    const char* gameType;
    int ballId;
    bool staysAtEntry;
};

class RackChannelTest : public PoolTableFixture, public ::testing::WithParamInterface<RackCase> {};

// A pocketed ball dropped at the rack's entry: the nine-ball on a nine-ball table and the
// cue ball stay there; other balls roll down to the channel's end.
TEST_P(RackChannelTest, PocketedBallGoesDownTheChannelOrStaysAtTheEntry) {
    const RackCase c = GetParam();
    Build(c.gameType);
    Gameplay::PoolBall* ball = table.cueBall;
    for (auto* b : balls) {
        if (b->id == c.ballId) {
            ball = b;
        }
    }
    ball->SetForStrike();
    ball->SetPocketed(2);
    ball->ShowInPocketedHolder(*table.holder->BallSpawnPos());
    Ticks(200);
    const float z = ball->Position().z;
    if (c.staysAtEntry) {
        EXPECT_GT(z, 4.5f);
    } else {
        EXPECT_LT(z, -4.0f);
    }
    EXPECT_NEAR(ball->Position().x, Layout::kChannelX, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RackChannelTest,
                         ::testing::Values(RackCase{"9ballpool_regular", 9, true}, RackCase{"9ballpool_regular", 3, false},
                                           RackCase{"classic_regular", 9, false}, RackCase{"classic_regular", 0, true}),
                         [](const auto& p) {
                             return std::string(p.param.gameType[0] == '9' ? "NineBall" : "EightBall") + "Ball" +
                                    std::to_string(p.param.ballId);
                         });

TEST_F(PoolTableFixture, BallsStackUpTheRackAndAFullRackStopsNothingMore) {
    Build("classic_regular");
    auto* stopping = table.ballStoppingTrigger;
    const float start = stopping->transform().localPosition.y;
    for (int i = 0; i < 3; ++i) {
        balls[static_cast<std::size_t>(i)]->SetForStrike();
        balls[static_cast<std::size_t>(i)]->SetPocketed(1);
        balls[static_cast<std::size_t>(i)]->ShowInPocketedHolder(*table.holder->BallSpawnPos());
        Ticks(150);
    }
    // Exactly one slot per ball, however often a ball is knocked out and back in.
    EXPECT_NEAR(stopping->transform().localPosition.y, start + 3 * 0.65f, 1e-4f);
    // Each stopped about one ball further up the channel than the last.
    EXPECT_LT(balls[0]->Position().z, balls[1]->Position().z - 0.5f);
    EXPECT_LT(balls[1]->Position().z, balls[2]->Position().z - 0.5f);

    stopping->UpdateColliderPosition(20);  // the rack is full
    auto* last = balls[3];
    last->SetForStrike();
    last->SetPocketed(1);
    last->ShowInPocketedHolder(*table.holder->BallSpawnPos());
    Ticks(100);
    EXPECT_TRUE(table.ballsAcceleratingTrigger->BallstoMove.empty());
}

}  // namespace
}  // namespace Korvell::Games::Pool::Testing
