// The table's turns and the shot's synchronisation, driven by whole engine frames on the
// manual clock; the assertions are on what the table hands its host (the frames the
// game manager sends, the bubble) and on the balls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "games/pool/PoolMatchFixture.h"

namespace Korvell::Games::Pool::Testing {
namespace {

// Adds shot helpers to the match fixture. Its recorders (syncs, submits, bubbles, cue calls) fill
// up as frames run, and the tests read them afterwards.
class PoolTableSyncTest : public PoolMatchFixture {
  protected:
    // Frames until the table has reported the shot (at most `maxTicks`).
    bool RunToReport(int maxTicks = 4000) {
        // Stops on the first report, so a later duplicate would need further ticks to show up. If
        // a report is already recorded, no frame runs at all.
        for (int i = 0; i < maxTicks && submits.empty(); ++i) {
            Ticks(1);
        }
        return !submits.empty();
    }
    void Strike(const StrikeEventData& strike) { poolTable->ExecuteStrike(strike); }
    std::int32_t Steps() const { return table.simulator->Steps(); }
};

// One game type and the special ball its report must carry. ball9 also decides whether a spawn
// position for the 9 is expected.
struct VariantCase {
    const char* gameType;
    bool ball8;
    bool ball9;
};

class PoolShotReportTest : public PoolTableSyncTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(PoolShotReportTest, TheShooterStrikesAtOnceSyncsEveryFiftyStepsAndReportsOnce) {
    MakeTable(GetParam().gameType, "ann", "ann");
    // The turn is set before the strike, and its id, 1, is the one expected in each sync and in
    // the report below.
    poolTable->SetTurn(record, Turn(1, true));
    Strike(AimedBreak());
    EXPECT_EQ(cue.strikes, 1) << "the shooter's device starts at once";
    ASSERT_TRUE(RunToReport());
    ASSERT_FALSE(syncs.empty());
    for (const auto& sync : syncs) {
        // Syncs fall on multiples of 50 steps: 50, 100, 150 and so on.
        EXPECT_EQ(sync.step % 50, 0) << sync.step;
        EXPECT_EQ(sync.turnId, 1);
        EXPECT_EQ(sync.balls.size(), poolTable->Balls.size() + 1) << "the balls in play, then the cue ball";
        // The cue ball goes last, and other tests here rely on that when they read balls.back().
        EXPECT_EQ(sync.balls.back().type, "cue");
    }
    EXPECT_EQ(submits, std::vector<std::int32_t>{1});
    EXPECT_EQ(lastReport.ball8.has_value(), GetParam().ball8);
    EXPECT_EQ(lastReport.ball9.has_value(), GetParam().ball9);
    EXPECT_EQ(lastReport.ball9SpawnPos.has_value(), GetParam().ball9);
    ASSERT_TRUE(lastReport.firstHitBall.has_value()) << "the break reached its predicted contact";
    // The break is aimed at the front ball of the rack, so that ball must be the first contact.
    EXPECT_EQ(lastReport.firstHitBall->id, balls.front()->id);
    EXPECT_TRUE(bubbles.empty());
}

INSTANTIATE_TEST_SUITE_P(Variants, PoolShotReportTest,
                         ::testing::Values(VariantCase{"classic_regular", true, false},
                                           VariantCase{"9ballpool_regular", false, true}),
                         [](const ::testing::TestParamInfo<VariantCase>& c) { return std::string(c.param.ball8 ? "EightBall" : "NineBall"); });

// Plays the same break twice in one test, first as the shooter and then as the watcher, and
// compares ball positions at equal steps.
TEST_F(PoolTableSyncTest, TheWatcherStartsOneSecondLaterAndMatchesTheShooterAtEverySyncStep) {
    MakeTable("classic_regular", "ann", "ann");
    poolTable->SetTurn(record, Turn(1, true));
    Strike(AimedBreak());
    ASSERT_TRUE(RunToReport());
    // A copy, because syncs is cleared before the second run.
    const auto shooter = syncs;

    // The other device: the same table; each of the shooter's snapshots arrives as the
    // shooter, a second (50 steps) ahead, takes it, plus a little latency.
    TearDown();
    // The fixture is torn down and set up by hand to get a fresh engine for the second device. The
    // recorders are cleared explicitly so that nothing from the shooter's run counts as the
    // watcher's.
    SetUp();
    syncs.clear();
    submits.clear();
    cue = RecordingCue{};
    MakeTable("classic_regular", "bob", "ann");
    poolTable->SetTurn(record, Turn(1, true));
    std::size_t delivered = 0;
    auto deliver = [&] {
        // Delivers a snapshot once it lies at most 49 steps ahead. Step 50 arrives when the
        // watcher is at step 1, and step 100 when it is at step 51. So at its own sync point 50
        // the watcher holds snapshot 50 but not yet 100, as 100 > 50 + 49.
        for (; delivered < shooter.size() && shooter[delivered].step <= Steps() + 49; ++delivered) {
            SyncEventData data;
            data.turnId = shooter[delivered].turnId;
            data.step = shooter[delivered].step;
            data.balls = shooter[delivered].balls;
            poolTable->OnSynced(data);
        }
    };
    Strike(AimedBreak());
    // The delayed start is bracketed: no strike after 49 ticks, one strike after 51.
    Ticks(49);
    EXPECT_EQ(cue.strikes, 0) << "the watcher waits a second";
    Ticks(2);
    EXPECT_EQ(cue.strikes, 1);
    // The watcher's own balls at each sync point, before the shooter's snapshot lands.
    std::vector<SyncSent> own;
    // The table's handler is saved before the member is overwritten, because the wrapper has to
    // call it. Without that call the watcher would neither apply snapshots nor send its syncs.
    auto inner = table.simulator->SyncDeltaReached;
    table.simulator->SyncDeltaReached = [&, inner](std::int32_t step) {
        // Recorded before inner runs. Afterwards the shooter's positions may already have been
        // applied, and the comparison would measure nothing.
        own.push_back({1, step, poolTable->Snapshot()});
        inner(step);
    };
    for (int i = 0; i < 4000 && submits.empty(); ++i) {
        // Delivery comes before the tick, so a snapshot is in the store when the step that needs
        // it is simulated.
        deliver();
        Ticks(1);
    }
    ASSERT_FALSE(submits.empty());
    ASSERT_FALSE(syncs.empty());
    // The greatest distance of a single ball over all compared steps, not a sum or an average.
    float largest = 0;
    for (const auto& sync : syncs) {
        EXPECT_EQ(sync.step % 50, 0);
    }
    ASSERT_FALSE(own.empty());
    for (const auto& sync : own) {
        // Matched by step rather than by index, so a missing step fails clearly instead of
        // shifting the pairs.
        auto theirs = std::find_if(shooter.begin(), shooter.end(), [&](const auto& s) { return s.step == sync.step; });
        ASSERT_NE(theirs, shooter.end()) << "step " << sync.step;
        // Balls are paired by position in the list, so the lengths must agree before the loop
        // indexes both.
        ASSERT_EQ(theirs->balls.size(), sync.balls.size());
        for (std::size_t i = 0; i < sync.balls.size(); ++i) {
            const auto a = sync.balls[i].pos.ToVector3();
            const auto b = theirs->balls[i].pos.ToVector3();
            largest = std::max(largest, (a - b).magnitude());
        }
    }
    // Both devices run one binary; what is left between sync points is the physics' own
    // drift over 50 steps, well under a ball's radius.
    EXPECT_LE(largest, 0.05f);
    // Stored as a test property as well as printed, so the figure can be followed even while the
    // test passes.
    RecordProperty("largest_divergence", std::to_string(largest));
    std::printf("largest divergence at a sync step: %g over %zu steps\n", largest, own.size());
    EXPECT_TRUE(bubbles.empty()) << "snapshots on time: no syncing error";
}

TEST_F(PoolTableSyncTest, AWatcherFiftyStepsBehindShowsSyncingErrorAndJumpsToTheNewestSnapshot) {
    MakeTable("classic_regular", "bob", "ann");
    poolTable->SetTurn(record, Turn(1, true));
    const auto strike = AimedBreak();
    SyncEventData ahead;
    ahead.turnId = 1;
    ahead.step = 150;
    // Taken before the strike, so this snapshot holds the resting rack. Only its step number, 150,
    // makes it look ahead.
    ahead.balls = poolTable->Snapshot();
    poolTable->OnSynced(ahead);
    Strike(strike);
    // Runs to the first sync point. There the newest snapshot is 150 - 50 = 100 steps ahead, more
    // than one interval of 50, so the step counter leaps to 150 or beyond instead of going on from
    // 50.
    while (Steps() < 50) {
        Ticks(1);
    }
    ASSERT_EQ(bubbles, std::vector<std::string>{"Syncing Error. Updating Game Screen"});
    EXPECT_GE(Steps(), 150) << "the device jumped to the newest snapshot";
    EXPECT_TRUE(syncs.empty()) << "nothing is sent at the step it jumped from";
}

// The watcher's planned lag is one sync interval: at its sync point the shooter's next
// snapshot may already be there (on loopback that is a coin toss). Only a newest snapshot
// more than one interval ahead is falling behind.
struct LagCase {
    std::int32_t newestAhead;  // steps between the first sync point and the newest snapshot
    // Whether the watcher is expected to show the bubble and jump rather than send its sync.
    bool jumps;
};
// GoogleTest finds this overload by argument type and uses it to print the parameter in readable
// form.
void PrintTo(const LagCase& c, std::ostream* os) {
    *os << "newest " << c.newestAhead << " steps ahead";
}

class PoolSyncLagTest : public PoolTableSyncTest, public ::testing::WithParamInterface<LagCase> {};

TEST_P(PoolSyncLagTest, OnlyANewestSnapshotMoreThanOneIntervalAheadMakesTheWatcherJump) {
    MakeTable("classic_regular", "bob", "ann");
    poolTable->SetTurn(record, Turn(1, true));
    const auto strike = AimedBreak();
    SyncEventData own;
    own.turnId = 1;
    own.step = 50;
    Ball cueRecord = table.cueBall->GetBallObj();
    // A marker position: finding the cue ball exactly here at step 50 shows that the snapshot was
    // applied before the sync was taken.
    cueRecord.pos = JsonVector3(2.0f, cueRecord.pos.y, 1.5f);
    own.balls = {cueRecord};
    poolTable->OnSynced(own);
    // With 0 the snapshot for step 50 is itself the newest. With 100, a second one is stored for
    // step 150.
    if (GetParam().newestAhead > 0) {
        SyncEventData newest = own;
        newest.step = 50 + GetParam().newestAhead;
        poolTable->OnSynced(newest);
    }
    Strike(strike);
    // Either outcome ends the wait, a sync sent or a bubble shown. The step limit keeps a failure
    // from looping on.
    while (syncs.empty() && bubbles.empty() && Steps() < 400) {
        Ticks(1);
    }
    if (GetParam().jumps) {
        EXPECT_EQ(bubbles, std::vector<std::string>{"Syncing Error. Updating Game Screen"});
        EXPECT_TRUE(syncs.empty()) << "nothing is sent at the step it jumped from";
        EXPECT_GE(Steps(), 50 + GetParam().newestAhead);
        return;
    }
    EXPECT_TRUE(bubbles.empty());
    // Lags of 0 and 50 end here, since a lag of exactly one interval still counts as on time.
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(syncs.front().step, 50);
    EXPECT_EQ(syncs.front().balls.back().pos, cueRecord.pos) << "the shooter's snapshot of step 50 was applied first";
}

INSTANTIATE_TEST_SUITE_P(Lags, PoolSyncLagTest,
                         ::testing::Values(LagCase{0, false}, LagCase{50, false}, LagCase{100, true},
                                           LagCase{150, true}),
                         [](const ::testing::TestParamInfo<LagCase>& c) {
                             return "NewestAhead" + std::to_string(c.param.newestAhead);
                         });

// Stored snapshots are keyed by turn as well as step. Two from turn 0 are offered while turn 1 is
// played, one for each way they could do harm.
TEST_F(PoolTableSyncTest, ASnapshotOfAnotherTurnIsNeverApplied) {
    MakeTable("classic_regular", "bob", "ann");
    poolTable->SetTurn(record, Turn(1, true));
    const auto strike = AimedBreak();
    SyncEventData stale;
    stale.turnId = 0;  // the shot before
    // The step matches the first sync point, so the turn id is all that keeps this snapshot from
    // being applied.
    stale.step = 50;
    Ball cueRecord = table.cueBall->GetBallObj();
    cueRecord.pos = JsonVector3(3.0f, cueRecord.pos.y, 3.0f);
    stale.balls = {cueRecord};
    poolTable->OnSynced(stale);
    SyncEventData farAhead = stale;
    // Far beyond one interval from step 50. If the turn were ignored when looking for the newest
    // snapshot, the device would jump.
    farAhead.step = 900;
    poolTable->OnSynced(farAhead);
    Strike(strike);
    while (syncs.empty() && Steps() < 400) {
        Ticks(1);
    }
    ASSERT_FALSE(syncs.empty());
    EXPECT_EQ(syncs.front().step, 50);
    EXPECT_NE(syncs.front().balls.back().pos, cueRecord.pos) << "the stale snapshot moved the cue ball";
    EXPECT_TRUE(bubbles.empty()) << "another turn's snapshot made the device think it was behind";
}

TEST_F(PoolTableSyncTest, TwoSnapshotsForTheSameStepKeepTheLatestAndOthersAreKept) {
    // Exercises the store directly, without a table. The number of balls in each list serves as
    // its mark.
    Gameplay::BallSyncManager store;
    store.AddBallsAtStep(50, 3, {Ball{}});
    store.AddBallsAtStep(100, 3, {Ball{}, Ball{}});
    // Same step and turn as the first entry, so its three balls replace that single ball.
    store.AddBallsAtStep(50, 3, {Ball{}, Ball{}, Ball{}});
    // A higher step, but of turn 2: it must not become the latest step of turn 3.
    store.AddBallsAtStep(500, 2, {Ball{}});
    EXPECT_EQ(store.GetBallsAtStep(50, 3).size(), 3u);
    EXPECT_EQ(store.GetBallsAtStep(100, 3).size(), 2u);
    EXPECT_EQ(store.GetLatestStep(3), 100);
    EXPECT_TRUE(store.GetBallsAtStep(500, 3).empty());
    store.KeepOnly(3);
    // Steps 50 and 100 of turn 3 remain; the entry of turn 2 is dropped.
    EXPECT_EQ(store.Count(), 2u);
}

TEST_F(PoolTableSyncTest, ADuplicateStrikeForTheSameTurnDoesNotReplayTheShot) {
    MakeTable("classic_regular", "ann", "ann");
    poolTable->SetTurn(record, Turn(1, true));
    const auto strike = AimedBreak();
    Strike(strike);
    Ticks(30);
    const auto before = table.cueBall->Position();
    Strike(strike);
    Ticks(1);
    EXPECT_EQ(cue.strikes, 1);
    // After 30 + 1 ticks the count has passed 30. A replayed shot would have begun counting again
    // from the start.
    EXPECT_GT(Steps(), 30) << "the running shot was reset";
    EXPECT_NE(table.cueBall->Position(), before);
}

// The end state arrives while the watcher's start is still pending. From then on the start, a late
// snapshot and a direct request to apply one must all leave the balls alone.
TEST_F(PoolTableSyncTest, NothingOfTheShotMovesABallAfterTheServersEndState) {
    MakeTable("classic_regular", "bob", "ann");
    poolTable->SetTurn(record, Turn(1, true));
    const auto strike = AimedBreak();
    Strike(strike);
    Ticks(10);  // the watcher's delayed start is still pending
    TurnFinishedBroadcastData finished;
    finished.cueBall = table.cueBall->GetBallObj();
    finished.cueBall.pos = JsonVector3(-4.0f, finished.cueBall.pos.y, 1.0f);
    finished.balls = {balls.front()->GetBallObj()};
    poolTable->OnTurnFinished(finished, false);
    // Read back from the ball after the end state is applied, so the later check measures movement
    // from where the ball really was put.
    const auto settled = table.cueBall->Position();
    SyncEventData late;
    late.turnId = 1;
    late.step = 50;
    Ball lateCue = finished.cueBall;
    lateCue.pos = JsonVector3(2.0f, lateCue.pos.y, -2.0f);
    late.balls = {lateCue};
    poolTable->OnSynced(late);
    // Asks for step 50 directly, because without a running shot no sync point would come to ask
    // for it.
    poolTable->ApplySyncData(50, "test");
    // Long enough for the delayed start, due after about 50 ticks, to fire and for the shot to
    // pass step 50. Both would show in the checks below.
    Ticks(120);
    EXPECT_EQ(cue.strikes, 0) << "the pending start ran after the server's end state";
    EXPECT_LT((table.cueBall->Position() - settled).magnitude(), 1e-3f);
    EXPECT_TRUE(syncs.empty());
}

TEST_F(PoolTableSyncTest, OnTheEightThePocketIsCalledBeforeTheCueIsActive) {
    MakeTable("classic_regular", "ann", "ann");
    Score eight;
    eight.playerName = "ann";
    eight.assignedBall = "solid";
    // This flag makes the turn begin with a pocket call, which holds back the cue input.
    eight.canPocket8Ball = true;
    record.scores = {eight};
    record.turnId = 4;
    poolTable->SetTurn(record, Turn(4, false));
    EXPECT_EQ(std::count(cue.calls.begin(), cue.calls.end(), "ActivateInput(-)"), 0);
    poolTable->OnPocketTapped(3);
    poolTable->OnPocketTapped(3);
    // A different pocket, to show that the first call closes input for the others too, not just
    // for the one tapped.
    poolTable->OnPocketTapped(5);
    EXPECT_EQ(calledPockets, std::vector<std::int32_t>{3}) << "one call, then the pockets take no input";
    CallPocketData called;
    called.pocketId = 3;
    // The relay carries no turn of its own here, so the test shifts the table's turn id to create
    // the mismatch with stored turn 4.
    poolTable->table.turnId = 3;  // a relay for a turn other than the stored one
    poolTable->OnPocketCalled(called);
    EXPECT_EQ(std::count(cue.calls.begin(), cue.calls.end(), "ActivateInput(-)"), 0);
    poolTable->table.turnId = 4;
    poolTable->OnPocketCalled(called);
    // Exactly one activation, and only once the turn ids agree again.
    EXPECT_EQ(std::count(cue.calls.begin(), cue.calls.end(), "ActivateInput(-)"), 1);
}

TEST_F(PoolTableSyncTest, ANineBallTurnWithoutALowestBallStillReadiesTheTable) {
    MakeTable("9ballpool_regular", "ann", "bob");
    auto turn = Turn(2, false);
    // With 0 there is no ball to aim for, yet the turn must still go through and show the cue
    // stick.
    turn.lowestNumberedBall = 0;
    record.turnId = 2;
    poolTable->SetTurn(record, turn);
    EXPECT_NE(std::find(cue.calls.begin(), cue.calls.end(), "ShowCueStick"), cue.calls.end());
    EXPECT_FALSE(poolTable->PocketsTakeInput());
}

}  // namespace
}  // namespace Korvell::Games::Pool::Testing
