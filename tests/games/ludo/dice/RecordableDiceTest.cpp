/*
 * Runs the die through whole throws on a DiceStage: physics records a tumble, then the manager
 * replays it with the requested number on top. The fixture owns the stage and a hand-driven clock,
 * so the time limit for waiting on a recording can be tested exactly. Each stage also gets one
 * shared fallback throw. Comparing the final pose with that throw's last frame tells whether the
 * live recording or the fallback was shown.
 */
#include "games/ludo/dice/RecordableDice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics3d/RigidBody.h"
#include "games/ludo/dice/DiceStage.h"
#include "games/ludo/dice/RecordableDiceManager.h"

namespace Korvell::Games::Ludo {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The clock moves only through AdvanceMs. Source hands out a function that points back to this
// object, so the clock must outlive the stage using it.
struct FakeClock {
    std::int64_t ticks = 0;
    RecordableDiceManager::TickClock Source() {
        return [this] { return ticks; };
    }
    void AdvanceMs(std::int64_t ms) { ticks += ms * RecordableDiceManager::kTicksPerMillisecond; }
};

// Recorded once and kept for the whole run, as simulating a throw for each test would be repeated
// work with the same seed.
const std::vector<RecordTransformFrame>& Backup() {
    static const auto frames = DiceStage::RecordBackupThrow(4242);
    return frames;
}

class DiceTest : public ::testing::Test {
  protected:
    void MakeStage(std::uint32_t seed) {
        stage = std::make_unique<DiceStage>(seed, clock.Source());
        stage->Dice().Recorder()._backupTransformFrames = Backup();
    }
    void RecordThrow() {
        // If the die is already recording, this request is ignored and the loop simply runs the
        // current throw to its end.
        stage->Manager().RollForRecord(false);
        for (int i = 0; i < 2000 && stage->Dice().IsRecording(); ++i) {
            stage->Frame(kFrame);
        }
        ASSERT_FALSE(stage->Dice().IsRecording()) << "the die must come to rest";
    }
    // Shows the number and runs frames until the replay ends; returns the callback count.
    int Show(int number) {
        int calls = 0;
        stage->Manager().OnDiceButton(number, [&calls] { ++calls; });
        // Both conditions are needed: while the manager waits for a recording to finish, the
        // replay has not started yet.
        for (int i = 0; i < 3000 && (stage->Dice().IsReplaying() || stage->Manager().IsWaitingToShow());
             ++i) {
            stage->Frame(kFrame);
        }
        return calls;
    }
    // Declared before the stage so that it is destroyed after it.
    FakeClock clock;
    std::unique_ptr<DiceStage> stage;
};

TEST_F(DiceTest, ARecordedThrowEndsWithEachRequestedFaceUp) {
    for (int face = 1; face <= 6; ++face) {
        MakeStage(100u + static_cast<std::uint32_t>(face));
        RecordThrow();
        const int recorded = stage->Dice().Recorder().FrameCount();
        EXPECT_GT(recorded, 60) << "a real tumble, not a drop";
        EXPECT_EQ(Show(face), 1) << face;
        auto& dice = stage->Dice();
        EXPECT_FALSE(dice.IsReplaying());
        EXPECT_EQ(dice.FaceOnTop(), face);
        const auto up = dice.FaceDirection(face);
        // A y of at least 0.999 allows a tilt of about 0.045 radians, which keeps x and z within
        // their bound of 0.05.
        EXPECT_NEAR(up.y, 1.0f, 1e-3f) << face;
        EXPECT_NEAR(up.x, 0.0f, 0.05f) << face;
        EXPECT_NEAR(up.z, 0.0f, 0.05f) << face;
        // The die rests where the recording ended, and was shown.
        RecordTransformFrame last;
        ASSERT_TRUE(dice.Recorder().LastFrame(last));
        // The final pose equals the recorded one whichever face was asked for, so the number is
        // brought on top without changing the recorded motion.
        EXPECT_EQ(dice.Pose(), last);
        EXPECT_TRUE(dice.IsVisible());
        EXPECT_FALSE(dice.IsPhysicsOn());
    }
}

TEST_F(DiceTest, OneRecordingServesSeveralRollsWithDifferentFaces) {
    MakeStage(7);
    RecordThrow();
    // No new throw is recorded between the rolls, so each face must be set afresh and not build on
    // the one before.
    for (int face : {6, 2, 5}) {
        EXPECT_EQ(Show(face), 1);
        EXPECT_EQ(stage->Dice().FaceOnTop(), face);
    }
}

TEST_F(DiceTest, NumbersOutsideOneToSixShowTheNearestFace) {
    MakeStage(8);
    RecordThrow();
    // Numbers are clamped: 0 becomes 1 and 9 becomes 6.
    Show(0);
    EXPECT_EQ(stage->Dice().FaceOnTop(), 1);
    Show(9);
    EXPECT_EQ(stage->Dice().FaceOnTop(), 6);
}

TEST_F(DiceTest, ARollBeforeAnyRecordingReplaysTheFallbackThrow) {
    MakeStage(9);
    ASSERT_FALSE(Backup().empty());
    EXPECT_EQ(Show(4), 1);
    EXPECT_EQ(stage->Dice().Pose(), Backup().back());
    EXPECT_EQ(stage->Dice().FaceOnTop(), 4);
}

TEST_F(DiceTest, LosingFocusWhileRecordingDropsTheThrowForTheFallback) {
    MakeStage(10);
    stage->Manager().RollForRecord(false);
    for (int i = 0; i < 20; ++i) {
        stage->Frame(kFrame);
    }
    // Guards the test itself: the throw must still be running when focus is lost.
    ASSERT_TRUE(stage->Dice().IsRecording());
    stage->Manager().SetForBackUpWhenAppPaused();
    EXPECT_FALSE(stage->Dice().IsRecording());
    EXPECT_EQ(Show(3), 1);
    EXPECT_EQ(stage->Dice().Pose(), Backup().back());
    EXPECT_EQ(stage->Dice().FaceOnTop(), 3);
}

TEST_F(DiceTest, ARollDuringRecordingWaitsAtMostOneSecondThenUsesTheFallback) {
    MakeStage(11);
    stage->Manager().RollForRecord(false);
    stage->Frame(kFrame);
    int calls = 0;
    stage->Manager().OnDiceButton(2, [&calls] { ++calls; });
    // 999 ms is still within the limit; the 2 ms added below bring the wait to 1001 ms, past the
    // one second allowed.
    clock.AdvanceMs(999);
    stage->Frame(kFrame);
    EXPECT_TRUE(stage->Manager().IsWaitingToShow());
    EXPECT_TRUE(stage->Dice().IsRecording());
    clock.AdvanceMs(2);
    stage->Frame(kFrame);
    EXPECT_FALSE(stage->Manager().IsWaitingToShow());
    // Giving up also ends the unfinished recording, which frees the die to replay the fallback.
    EXPECT_FALSE(stage->Dice().IsRecording());
    for (int i = 0; i < 1000 && stage->Dice().IsReplaying(); ++i) {
        stage->Frame(kFrame);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stage->Dice().Pose(), Backup().back());
    EXPECT_EQ(stage->Dice().FaceOnTop(), 2);
}

TEST_F(DiceTest, ARollDuringRecordingUsesTheLiveThrowWhenItFinishesInTime) {
    MakeStage(12);
    stage->Manager().RollForRecord(false);
    stage->Frame(kFrame);
    int calls = 0;
    stage->Manager().OnDiceButton(5, [&calls] { ++calls; });
    for (int i = 0; i < 3000 && (stage->Manager().IsWaitingToShow() || stage->Dice().IsReplaying()); ++i) {
        stage->Frame(kFrame);  // the fake clock stands still: within the limit
    }
    EXPECT_EQ(calls, 1);
    RecordTransformFrame last;
    ASSERT_TRUE(stage->Dice().Recorder().LastFrame(last));
    // Proves that the live throw was shown, as the fallback would have ended in its own last pose.
    EXPECT_NE(last, Backup().back());
    EXPECT_EQ(stage->Dice().Pose(), last);
    EXPECT_EQ(stage->Dice().FaceOnTop(), 5);
}

TEST_F(DiceTest, RecordRequestWhileRecordingIsIgnoredAndResetOnlyHidesTheDie) {
    MakeStage(13);
    stage->Manager().RollForRecord(false);
    for (int i = 0; i < 10; ++i) {
        stage->Frame(kFrame);
    }
    const int frames = stage->Dice().Recorder().FrameCount();
    // Neither form of the request may restart or hide a die that is recording; the frame count
    // would drop if it did.
    stage->Manager().RollForRecord(false);
    stage->Manager().RollForRecord(true);
    EXPECT_TRUE(stage->Dice().IsRecording());
    EXPECT_EQ(stage->Dice().Recorder().FrameCount(), frames);
    EXPECT_TRUE(stage->Dice().IsPhysicsOn());

    RecordThrow();
    // Once the throw is finished, passing true hides the die and makes its body kinematic instead
    // of starting another recording.
    stage->Manager().RollForRecord(true);
    EXPECT_FALSE(stage->Dice().IsVisible());
    EXPECT_FALSE(stage->Dice().IsPhysicsOn());
    EXPECT_TRUE(stage->Dice().Body().IsKinematic());
}

TEST_F(DiceTest, ReplayShowsTheDieAfterTwoEndsOfFrameWithoutPhysics) {
    MakeStage(14);
    RecordThrow();
    const auto steps = stage->PhysicsSteps();
    stage->Manager().OnDiceButton(1, nullptr);
    EXPECT_FALSE(stage->Dice().IsVisible());
    // The die stays hidden through the first frame and appears during the second, with its body
    // kinematic so that physics does not move it.
    stage->Frame(kFrame);
    EXPECT_FALSE(stage->Dice().IsVisible());
    stage->Frame(kFrame);
    EXPECT_TRUE(stage->Dice().IsVisible());
    EXPECT_TRUE(stage->Dice().Body().IsKinematic());
    EXPECT_GE(stage->PhysicsSteps(), steps);
}

}  // namespace
}  // namespace Korvell::Games::Ludo
