// One ball's rules on the table scene: damping, contact bookkeeping, break offsets,
// snapshots, spawn places, the sync callback and the contact guarantee.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PoolTableFixture.h"
#include "common/json/JsonRecord.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsScene3D.h"
#include "engine/physics3d/RigidBody.h"
#include "games/pool/physics/PocketedBallHolder.h"
#include "games/pool/physics/BallSpawnPosition.h"
#include "games/pool/physics/BallsAcceleratingTrigger.h"
#include "games/pool/physics/ContactGuarantee.h"
#include "games/pool/physics/PoolRail.h"
#include "games/pool/scene/PoolTableLayout.h"

namespace Korvell::Games::Pool::Testing {
namespace {

namespace P3 = Engine::Physics3D;
using Engine::Vector3;

// Checks the rules of single balls on a built pool table: how speed decays, which contacts count,
// what a snapshot restores, where the cue ball may be placed, and how ContactGuarantee turns
// colliders into triggers and back. Each test calls Build first, since the shared table and balls
// come from it. Tests that set a ball moving put it in its strike state before giving it a
// velocity or force. Time then advances only through Ticks or RunToRest, except where a contact is
// reported by hand.
struct DampCase {
    float speed;
    float expected;  // speed after one tick
};

// Runs the same test body once for each DampCase, which the body reads through GetParam.
class DampingTest : public PoolTableFixture, public ::testing::WithParamInterface<DampCase> {};

TEST_P(DampingTest, OneTickOfDamping) {
    Build();
    table.simulator->canSimulate = false;  // only the balls' own tick work runs
    auto* ball = balls[0];
    ball->SetForStrike();
    ball->Body()->SetVelocity({GetParam().speed, 0, 0});
    Ticks(1);
    EXPECT_FLOAT_EQ(ball->Velocity().x, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, DampingTest,
                         ::testing::Values(DampCase{0.81f, 0.81f}, DampCase{0.8f, 0.8f * 0.95f},
                                           DampCase{0.2f, 0.2f * 0.95f}, DampCase{0.1f, 0.0f}, DampCase{0.07f, 0.0f}));

// At 0.07 the ball still counts as moving, because the stop test alone does not accept that speed.
// The tick's damping sets the velocity to zero, and only then does the ball report that it has
// stopped.
TEST_F(PoolTableFixture, BetweenFiveAndTenCentimetresABallIsNotYetStoppedButTheNextTickStopsIt) {
    Build();
    table.simulator->canSimulate = false;
    auto* ball = balls[0];
    ball->SetForStrike();
    ball->Body()->SetVelocity({0.07f, 0, 0});
    EXPECT_FALSE(ball->IsStoppedMoving());
    Ticks(1);
    EXPECT_TRUE(ball->IsStoppedMoving());
}

// Contacts as the physics layer reports them to the cue ball.
class ContactTest : public PoolTableFixture {
  protected:
    // Calls the cue ball's collision handler directly, with no simulation step. The ball's own
    // velocity thus stays as the test set it, and the order of contacts is exactly the order of
    // calls. The relative velocity is the same for every contact.
    void Contact(P3::Collider* other) {
        P3::Collision c;
        c.other = other;
        c.relativeVelocity = {5, 0, 0};
        table.cueBall->BallCollider()->onCollisionEnter(c);
    }
    P3::Collider* Rail(int i) { return table.poolRails[static_cast<std::size_t>(i)]->_collider; }
};

// Rail 0 comes before the ball, so it sets the rail-first flag but is not counted. Rails 1 and 2
// come after ball 2 and give a count of 2.
TEST_F(ContactTest, RailThenBallThenTwoRailsCountsOnlyTheRailsAfterTheBall) {
    Build();
    table.cueBall->SetForStrike();
    table.cueBall->Body()->SetVelocity({3, 0, 0});
    Contact(Rail(0));
    Contact(balls[2]->BallCollider());
    Contact(Rail(1));
    Contact(Rail(2));
    EXPECT_TRUE(table.cueBall->IsRailHitFirst());
    EXPECT_EQ(table.cueBall->FirstHitBall(), balls[2]);
    const Ball snapshot = table.cueBall->GetBallObj();
    EXPECT_EQ(snapshot.hitRailCount, 2);
    EXPECT_TRUE(snapshot.hasHitRail);
    // All three rail contacts make a sound, including the one left out of the rail count.
    EXPECT_EQ(effects.Count(Gameplay::CLIP::BALL_HIT_RAIL), 3);
    EXPECT_EQ(effects.Count(Gameplay::CLIP::BALL_HIT_BALL), 1);
    EXPECT_FLOAT_EQ(effects.sounds.back().volume, 0.5f);
}

// The reported relative velocity is still 5 here, so it is the cue ball's own speed that rules the
// contacts out. Exactly 0.1 is already too slow, and even the sounds are left out.
TEST_F(ContactTest, AContactAtTenCentimetresASecondOrLessCountsForNothing) {
    Build();
    table.cueBall->SetForStrike();
    table.cueBall->Body()->SetVelocity({0.1f, 0, 0});
    Contact(Rail(0));
    Contact(balls[2]->BallCollider());
    EXPECT_FALSE(table.cueBall->IsRailHitFirst());
    EXPECT_EQ(table.cueBall->FirstHitBall(), nullptr);
    EXPECT_EQ(table.cueBall->RailHitCount(), 0);
    EXPECT_TRUE(effects.sounds.empty());
}

// The offset is measured from each ball's initial position. Seed 0 leaves the rack in place, and
// seed 1 moves every ball by 0.1 in x and 0.01 in z, so the gaps between balls stay the same. The
// cue ball ignores the seed.
TEST_F(PoolTableFixture, BreakPlacementShiftsTheRackAsOneBlockByTheSeedAndLeavesTheCueBall) {
    Build();
    for (float seed : {0.0f, 1.0f}) {
        for (auto* b : balls) {
            b->SetForBreaking(seed);
            const Vector3 expected = b->InitPos() + Vector3{0.1f * seed, 0, 0.01f * seed};
            EXPECT_FLOAT_EQ(b->Position().x, expected.x) << b->id;
            EXPECT_FLOAT_EQ(b->Position().z, expected.z) << b->id;
        }
        table.cueBall->SetForBreaking(seed);
        EXPECT_EQ(table.cueBall->Position(), table.cueBall->InitPos());
    }
}

TEST_F(PoolTableFixture, SnapshotsSurviveTheWireAndTwoTablesFromOneSnapshotStayBitIdentical) {
    Build();
    Break({45.0f, 0, 1.3f}, {0, 0.05f, 0.1f});
    // Stops in the middle of the break, so that the snapshots are taken from balls that have been
    // in play and not from the tidy starting rack.
    Ticks(60);
    std::vector<std::string> wire;
    for (auto* b : balls) {
        wire.push_back(Common::Json::Write(b->GetBallObj()));
    }
    // The cue ball's snapshot goes last; the replay relies on that when it takes wire.back().
    wire.push_back(Common::Json::Write(table.cueBall->GetBallObj()));
    // Every float comes back as the same float.
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const auto back = Common::Json::Read<Ball>(wire[i]);
        ASSERT_TRUE(back);
        // Exact equality is intended. A float that lost its last bits in the text would let two
        // tables drift apart.
        EXPECT_EQ(back->pos, balls[i]->GetBallObj().pos);
        EXPECT_EQ(back->velocity, balls[i]->GetBallObj().velocity);
        EXPECT_EQ(back->angular_velocity, balls[i]->GetBallObj().angular_velocity);
    }

    // Builds a new table from the saved text alone. The reset discards the old scene and Build
    // fills balls again, so only the strings in wire carry over from one run to the next.
    auto replay = [&] {
        Engine::Engine::Instance().Reset();
        Engine::Platform::UseTestDoubles();
        Build();
        for (auto* b : balls) {
            b->SetForStrike();
        }
        table.cueBall->SetForStrike();
        for (std::size_t i = 0; i < balls.size(); ++i) {
            balls[i]->SetSyncData(*Common::Json::Read<Ball>(wire[i]));
        }
        table.cueBall->SetSyncData(*Common::Json::Read<Ball>(wire.back()));
        // Both runs must start from the snapshot alone, so anything the physics world has cached
        // by now is dropped before the first tick.
        table.scene->World().ResetCaches();
        Ticks(200);
        std::string state;
        for (auto* b : balls) {
            state += Common::Json::Write(b->GetBallObj());
        }
        return state + Common::Json::Write(table.cueBall->GetBallObj());
    };
    // The two replays are compared with each other, not with the table the snapshot came from.
    // After 200 ticks their written states must match character for character.
    EXPECT_EQ(replay(), replay());
}

TEST_F(PoolTableFixture, ASnapshotThatTakesABallOutOfAPocketEndsItsFallAndItsPlaceOnTheRack) {
    Build();
    auto* ball = balls[3];
    ball->SetForStrike();
    // Takes the ball through pocketing by hand: the pocket trigger, the pocketed mark, then its
    // place in the holder.
    ball->OnPocketTrigger(true);
    ball->SetPocketed(4);
    ball->ShowInPocketedHolder(*table.holder->BallSpawnPos());
    // Waits until the rack's trigger has picked up the ball. The limit of 100 ticks keeps a ball
    // that never arrives from hanging the test; the assertions below then report it.
    for (int i = 0; i < 100 && table.ballsAcceleratingTrigger->BallstoMove.empty(); ++i) {
        Ticks(1);
    }
    ASSERT_TRUE(ball->pocketTriggered);
    ASSERT_EQ(table.ballsAcceleratingTrigger->BallstoMove.size(), 1u);  // rolling down the rack
    // Starts from the ball's own record, so its identity stays valid and only the pocketed flag,
    // position and velocities change.
    Ball record = ball->GetBallObj();
    record.isPocketed = false;
    record.pos = JsonVector3(2.0f, PoolTableLayout::kBallY, 1.0f);
    record.velocity = {};
    record.angular_velocity = {};
    ball->SetSyncData(record);
    // Gives any force or fall left over from the rack time to show itself as movement.
    Ticks(30);
    EXPECT_FALSE(ball->pocketTriggered);
    EXPECT_TRUE(table.ballsAcceleratingTrigger->BallstoMove.empty());
    // No force added before the snapshot acts after it: the ball rests where it was put.
    EXPECT_FLOAT_EQ(ball->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(ball->Position().z, 1.0f);
    EXPECT_NEAR(ball->Position().y, PoolTableLayout::kBallY, 2e-3f);
}

// A record whose type differs from the ball's is refused as a whole. The pocketed flag is set in
// it so that accepting the record would be noticed.
TEST_F(PoolTableFixture, ARecordOfAnotherTypeChangesNothing) {
    Build();
    Ball record = balls[0]->GetBallObj();
    record.type = "stripe";  // balls[0] is the one, a solid
    record.isPocketed = true;
    const Vector3 before = balls[0]->Position();
    balls[0]->SetBallData(record, false);
    EXPECT_FALSE(balls[0]->IsPocketed());
    EXPECT_EQ(balls[0]->Position(), before);
}

// The first place is under the cue ball, so the search returns the second. Once every place is
// taken, the result is the cue ball's initial position, not a failure.
TEST_F(PoolTableFixture, SpawnPlacesSkipOccupiedSpotsAndFallBackToTheRestingPlace) {
    Build();
    const auto places = PoolTableLayout::CueSpawnPlaces();
    EXPECT_EQ(table.spawn->GetSpawnPosition(), places[1]);  // the cue ball sits on the head spot
    // Starts at 1 because the cue ball already holds place 0. Each other place gets the ball of
    // the same index.
    for (std::size_t i = 1; i < places.size(); ++i) {
        balls[i]->SetBallPosRot(places[i], {});
    }
    EXPECT_EQ(table.spawn->GetSpawnPosition(), table.cueBall->InitPos());
}

TEST_F(PoolTableFixture, SyncCallbackFiresEveryFiftyStepsAndFollowsSetStepTo) {
    Build();
    std::vector<int> calls;
    table.simulator->ResetStepsAndStopSimulation();
    table.simulator->StartSimulation([&](int step) { calls.push_back(step); });
    Ticks(100);
    // The callback follows the step number, not the ticks since the last call. Jumping from 100 to
    // 120 means 30 more ticks reach 150, which is the next multiple of 50.
    table.simulator->SetStepTo(120);
    Ticks(30);
    EXPECT_EQ(calls, (std::vector<int>{50, 100, 150}));
    // Without focus the step count stands still, so ten more ticks leave it at 150.
    table.simulator->HandleAppFocus(false);
    Ticks(10);
    EXPECT_EQ(table.simulator->Steps(), 150);
}

// The cue ball passes through a ball in its way and reaches the one the aim showed.
TEST_F(PoolTableFixture, TheCueBallReachesThePredictedContactThroughABallInItsWay) {
    Build();
    Gameplay::ContactGuarantee guarantee;
    guarantee.Balls = balls;
    guarantee.poolRails = table.poolRails;
    guarantee.Attach(table.cueBall);
    std::vector<bool> occured;
    table.cueBall->OnPredictedCollisionOccured.AddListener([&](bool b) { occured.push_back(b); });
    const float y = PoolTableLayout::kBallY;
    auto* blocker = balls[1];
    auto* target = balls[2];
    // All three balls lie on one line: the cue ball at x = -6, the blocker at -3 and the target at
    // 0. A plain shot along x would hit the blocker first.
    table.cueBall->SetBallPosRot({-6, y, 0}, {});
    blocker->SetBallPosRot({-3, y, 0}, {});
    target->SetBallPosRot({0, y, 0}, {});
    guarantee.PredictedCollisionUpdated(target->BallCollider(), {-0.65f, y, 0});
    // The blocker becomes a trigger as soon as the aim is set, before the strike, so the cue ball
    // can pass through without being deflected.
    EXPECT_TRUE(blocker->BallCollider()->IsTrigger());
    for (auto* b : balls) {
        b->SetForStrike();
    }
    table.cueBall->SetForStrike();
    table.cueBall->ApplyForce(table.cueBall->Position(), {20, 0, 0}, {});
    RunToRest();
    // Exactly one report, and it is true. The first ball hit must be the target, so passing
    // through the blocker does not count as a contact.
    EXPECT_EQ(occured, std::vector<bool>{true});
    EXPECT_TRUE(guarantee.hasPredictedCollisionOccured);
    EXPECT_EQ(table.cueBall->FirstHitBall(), target);
    EXPECT_FALSE(blocker->BallCollider()->IsTrigger());
    EXPECT_FALSE(table.poolRails[0]->_collider->IsTrigger());
}

TEST_F(PoolTableFixture, ACueBallThatStopsShortMakesEveryColliderSolidAgain) {
    Build();
    Gameplay::ContactGuarantee guarantee;
    guarantee.Balls = balls;
    guarantee.poolRails = table.poolRails;
    guarantee.Attach(table.cueBall);
    const float y = PoolTableLayout::kBallY;
    table.cueBall->SetBallPosRot({-6, y, 0}, {});
    balls[2]->SetBallPosRot({0, y, 0}, {});
    guarantee.PredictedCollisionUpdated(balls[2]->BallCollider(), {-0.65f, y, 0});
    table.cueBall->SetForStrike();
    // A push of 1.5 instead of the 20 used above leaves the cue ball short of the target 6 units
    // away. The clean-up then has to come from the end of the shot, as no contact triggers it.
    table.cueBall->ApplyForce(table.cueBall->Position(), {1.5f, 0, 0}, {});
    RunToRest();
    EXPECT_FALSE(guarantee.hasPredictedCollisionOccured);
    EXPECT_FALSE(balls[2]->BallCollider()->IsTrigger());
    EXPECT_FALSE(table.poolRails[0]->_collider->IsTrigger());
    EXPECT_EQ(table.cueBall->predictedCollider, nullptr);
}

// The target is moved off the shot line after the aim found it: the cue ball can no
// longer make the predicted contact, so once it is past the hit point everything is solid
// again and it comes back off the cushion instead of passing through it and off the table.
TEST_F(PoolTableFixture, ACueBallThatMissesItsPredictedContactStaysInsideTheRails) {
    Build();
    Gameplay::ContactGuarantee guarantee;
    guarantee.Balls = balls;
    guarantee.poolRails = table.poolRails;
    guarantee.Attach(table.cueBall);
    std::vector<bool> occured;
    table.cueBall->OnPredictedCollisionOccured.AddListener([&](bool b) { occured.push_back(b); });
    const float y = PoolTableLayout::kBallY;
    auto* target = balls[2];
    // A line along the table clear of the rack and of every pocket.
    table.cueBall->SetBallPosRot({-2, y, -2.5f}, {});
    target->SetBallPosRot({2, y, -2.5f}, {});
    guarantee.PredictedCollisionUpdated(target->BallCollider(), {1.35f, y, -2.5f});
    // Moved only after the prediction was made, so the guarantee still expects a contact at x =
    // 1.35 where there is no longer a ball.
    target->SetBallPosRot({2, y, 2.5f}, {});
    for (auto* b : balls) {
        b->SetForStrike();
    }
    table.cueBall->SetForStrike();
    table.cueBall->ApplyForce(table.cueBall->Position(), {50, 0, 0}, {});
    const int ticks = RunToRest();
    const Vector3 p = table.cueBall->Position();
    ASSERT_GT(ticks, 0);
    EXPECT_FALSE(table.cueBall->IsPocketed());
    // A ball touching the cushion has its centre one radius inside the rail line. The extra 0.001
    // allows for slight overlap in the solver.
    EXPECT_LT(std::abs(p.x), PoolTableLayout::kHalfLength - PoolTableLayout::kBallRadius + 1e-3f);
    EXPECT_LT(std::abs(p.z), PoolTableLayout::kHalfWidth - PoolTableLayout::kBallRadius + 1e-3f);
    EXPECT_GT(p.y, table.cueBall->lowerYPos - 1e-6f);
    EXPECT_LT(p.y, table.cueBall->upperYPos + 1e-6f);
    EXPECT_TRUE(table.cueBall->IsRailHitFirst());  // it came back off the cushion
    // A missed contact is reported too, once and as false, so a listener hears about the outcome
    // either way.
    EXPECT_EQ(occured, std::vector<bool>{false});
    EXPECT_FALSE(guarantee.hasPredictedCollisionOccured);
    EXPECT_EQ(table.cueBall->predictedCollider, nullptr);
    EXPECT_FALSE(target->BallCollider()->IsTrigger());
    // Every rail is checked, since one left as a trigger would let a later ball leave the table.
    for (auto* rail : table.poolRails) {
        EXPECT_FALSE(rail->_collider->IsTrigger());
    }
}

TEST_F(PoolTableFixture, AnAimWithNoTargetClearsThePreviousOne) {
    Build();
    Gameplay::ContactGuarantee guarantee;
    guarantee.Balls = balls;
    guarantee.poolRails = table.poolRails;
    guarantee.Attach(table.cueBall);
    guarantee.PredictedCollisionUpdated(balls[2]->BallCollider(), {});
    guarantee.PredictedCollisionUpdated(nullptr, {});
    EXPECT_EQ(table.cueBall->predictedCollider, nullptr);
    // Ball 1 was not the target, so the first aim is what could have made it a trigger. Clearing
    // the aim must make it solid again as well as forget the target.
    EXPECT_FALSE(balls[1]->BallCollider()->IsTrigger());
}

// No tick passes between the two calls, so the cue ball moves at 2 in both and only the step count
// differs. At 10 steps the shot is still running; at kMaxShotSteps it counts as over even with a
// ball in motion, so a shot cannot go on for ever.
TEST_F(PoolTableFixture, TheEndOfShotTestHasABound) {
    Build();
    Gameplay::ContactGuarantee guarantee;
    guarantee.Balls = balls;
    guarantee.Attach(table.cueBall);
    table.cueBall->SetForStrike();
    table.cueBall->Body()->SetVelocity({2, 0, 0});
    EXPECT_FALSE(guarantee.hasAllBallsStopped(10));
    EXPECT_TRUE(guarantee.hasAllBallsStopped(Gameplay::ContactGuarantee::kMaxShotSteps));
}

}  // namespace
}  // namespace Korvell::Games::Pool::Testing
