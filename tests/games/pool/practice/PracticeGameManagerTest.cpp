// The practice table through the scene as a practice launch builds it: the set-up per
// variant, the tutorial popup, the aim feedback, a missed shot (both balls come back), a
// pocketed target (the completion popup, then the record, once) and the skip button.
#include "games/pool/practice/PracticeGameManager.h"

#include <gtest/gtest.h>

#include <string>

#include "common/overlay/OverlayMessage.h"
#include "engine/ui/Text.h"
#include "games/pool/cue/PrecisionWheel.h"
#include "games/pool/game/GameManager.h"
#include "games/pool/physics/PoolBall.h"
#include "games/pool/practice/PoolPracticeFixture.h"
#include "games/pool/table/PoolTable.h"

namespace Korvell::Games::Pool {
namespace {

using Engine::Vector3;

// Builds the record as the exact text the host receives. The tests compare whole strings, so key
// order and spacing count, and "1001" and "p1" have to match the app and pool that the fixture's
// practice record carries by default.
std::string Completed(const std::string& gameType) {
    return R"({"type":"practiceCompleted","data":{"appId":"1001","isPracticeCompleted":true,"poolId":"p1",)"
           R"("game_name":"pool","game_type":")" +
           gameType + R"("}})";
}

float Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

class PracticeGameManagerTest : public Testing::PoolPracticeFixture {
  protected:
    // A straight shot at the target's centre, hard enough to pocket it.
    static constexpr float kPocketingPower = 0.4f;

    // Both balls also rest before a shot, so this alone does not show that one has ended; pair it
    // with didShoot().
    bool BallsAtRest() {
        return practice->cueBall->IsStoppedMoving() && practice->targetBall->IsStoppedMoving();
    }
};

// gameType goes into the launch record as it stands, and nineBall says which tutorial screen and
// lowest ball that type should lead to.
struct VariantCase {
    const char* gameType;
    bool nineBall;
};

// Kept apart from PracticeGameManagerTest so that only the set-up test is repeated for each
// variant, while the TEST_F cases run once on the plain fixture.
class PracticeVariantTest : public PracticeGameManagerTest, public ::testing::WithParamInterface<VariantCase> {};

// The "speed" case shows that a type other than "9ballpool" gets the eight-ball tutorial screen
// and a lowest ball of 0, while its own name still reaches the table's game definition.
TEST_P(PracticeVariantTest, SetsThePracticeTableUpForItsVariant) {
    const VariantCase c = GetParam();
    Launch(c.gameType);
    EXPECT_EQ(practice->ftueUI(), c.nineBall ? practice->Ball9ftue : practice->Ball8ftue);
    EXPECT_TRUE(practice->ftueUI()->activeSelf());
    EXPECT_FALSE((c.nineBall ? practice->Ball8ftue : practice->Ball9ftue)->activeSelf());
    EXPECT_TRUE(practice->practiceUI->activeSelf());
    EXPECT_EQ(practice->table().lowestNumberedBall, c.nineBall ? 1 : 0);
    EXPECT_TRUE(practice->table().isPracticeTable);
    EXPECT_EQ(practice->table().gameDefinition.gameType, c.gameType);

    // The match's manager and table are out of the way; only the two balls are on the table.
    EXPECT_FALSE(launcher->gameManager->enabled());
    EXPECT_FALSE(practice->tableManger->enabled());
    EXPECT_EQ(practice->targetBall->id, 1);
    EXPECT_TRUE(practice->targetBall->gameObject().activeSelf());
    EXPECT_TRUE(practice->cueBall->gameObject().activeSelf());
    // Counts over both variants' lists, since a ball left active in the list this variant does not
    // use would also lie on the table and make the count 2.
    int shown = 0;
    for (const auto* list : {&practice->tableManger->objects.ballsList_8Ball, &practice->tableManger->objects.ballsList_9Ball}) {
        for (const auto* ball : *list) {
            shown += ball->gameObject().activeSelf() ? 1 : 0;
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_LT(Distance(practice->cueBall->Position(), practice->cueBallStart), 1e-3f);
    EXPECT_LT(Distance(practice->targetBall->Position(), practice->targetBallStart), 1e-3f);

    // Nothing to touch yet but the tutorial screen; nothing went to the host.
    EXPECT_FALSE(cue->IsInputActive);
    EXPECT_FALSE(MeterShown());
    EXPECT_FALSE(practice->skipTutorialButton->gameObject().activeSelf());
    EXPECT_FALSE(practice->practiceAnims->activeSelf());
    // The simulation is already allowed to run here; before Start it is the cue's input that holds
    // the player back.
    EXPECT_TRUE(CustomPhysicsSimulator::Instance()->canSimulate);
    EXPECT_TRUE(host.empty());
}

INSTANTIATE_TEST_SUITE_P(Variants, PracticeVariantTest,
                         ::testing::Values(VariantCase{"classic", false}, VariantCase{"9ballpool", true},
                                           VariantCase{"speed", false}),
                         [](const ::testing::TestParamInfo<VariantCase>& p) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ from each other. The type is therefore part of the name:
                             // "classic" and "speed" share the EightBall prefix and become
                             // EightBall_classic and EightBall_speed.
                             return std::string(p.param.nineBall ? "NineBall_" : "EightBall_") +
                                    (std::string(p.param.gameType) == "9ballpool" ? "nineballpool"
                                                                                      : p.param.gameType);
                         });

TEST_F(PracticeGameManagerTest, TheTutorialScreenLeadsToThePopupWhoseStartBeginsThePractice) {
    Launch();
    ASSERT_TRUE(Button(practice->ftueUI())->Click());
    EXPECT_FALSE(practice->ftueUI()->activeSelf());
    auto* popup = practice->OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text, "Tutorial");
    EXPECT_EQ(popup->message->text, "Practice and master your aim here.\nFollow the on-screen instructions.");
    EXPECT_EQ(popup->yesButtonTitle->text, "Start");
    EXPECT_FALSE(cue->IsInputActive);  // nothing starts before Start

    ASSERT_TRUE(popup->yesButton->Click());
    Tick(kFrame);
    EXPECT_EQ(practice->OpenPopup(), nullptr);
    EXPECT_EQ(InfoText(), "Try to aim at the ball");
    EXPECT_TRUE(cue->IsInputActive);
    EXPECT_TRUE(practice->skipTutorialButton->gameObject().activeSelf());
    // From Start on, these are the places a missed shot returns the balls to, so they must equal
    // the set-up places.
    EXPECT_LT(Distance(practice->cueBallInitPos(), practice->cueBallStart), 1e-3f);
    EXPECT_LT(Distance(practice->targetBallInitPos(), practice->targetBallStart), 1e-3f);
}

TEST_F(PracticeGameManagerTest, TheMeterIsOfferedExactlyWhileTheAimIsOnTheTarget) {
    Launch();
    StartPractice();
    const Vector3 target = practice->targetBall->Position();

    // Uses the target's height, so that the point differs from the target only across the table.
    TapAt({-6.0f, target.y, -3.0f});  // a rail
    EXPECT_FALSE(MeterShown());
    EXPECT_EQ(InfoText(), "Try to aim at the ball");

    TapAt(target);
    EXPECT_TRUE(MeterShown());
    EXPECT_TRUE(cue->precisionWheel->IsInputActive);
    EXPECT_EQ(InfoText(), "Adjust Aim with Precision Meter and Drag the Power bar and Release to shoot");
    EXPECT_TRUE(practice->lastAimState());
    // TapAt has already run one frame; the animations are checked after a second one.
    Tick(kFrame);
    EXPECT_TRUE(practice->practiceAnims->activeSelf());

    // Another point on the target changes nothing.
    practice->SetGameInfoText("marker", false);
    // Still on the ball, only 0.2 off its centre. The aim state stays true, so the manager has no
    // change to report; if it wrote its hint again, "marker" would be gone.
    TapAt(target + Vector3{0.2f, 0.0f, 0.0f});
    EXPECT_TRUE(MeterShown());
    EXPECT_EQ(InfoText(), "marker");

    TapAt({6.0f, target.y, -3.0f});
    EXPECT_FALSE(MeterShown());
    EXPECT_FALSE(practice->practiceAnims->activeSelf());
    EXPECT_EQ(InfoText(), "Try to aim at the ball");
}

TEST_F(PracticeGameManagerTest, AMissedShotReturnsBothBallsAndTheAimStartsOver) {
    Launch();
    StartPractice();
    // Read after Start and before the first tap, so they hold the resting places that the reset
    // has to restore.
    const Vector3 cueStart = practice->cueBall->Position();
    const Vector3 targetStart = practice->targetBall->Position();
    // A thin cut: the target rolls off towards the long rail, nowhere near a pocket.
    TapAt(targetStart + Vector3{0.55f, 0.0f, 0.0f});
    ASSERT_TRUE(MeterShown());
    ASSERT_TRUE(Shoot(0.25f));
    EXPECT_FALSE(cue->IsInputActive);

    // The balls roll; the attempt is watched only once they rest.
    bool targetMoved = false;
    // The condition is tested before each frame, so the wait stops on the frame where the balls
    // have come to rest and didShoot() still holds, before the manager has dealt with the miss.
    // targetMoved has to be gathered on the way, because the reset wipes out the evidence.
    ASSERT_TRUE(RunUntil([&] {
        targetMoved = targetMoved || Distance(practice->targetBall->Position(), targetStart) > 0.5f;
        return practice->didShoot() && BallsAtRest();
    }));
    // Without this, a shot that never touched the target would pass the position checks below as
    // well.
    ASSERT_TRUE(targetMoved);
    // In this frame the manager sees the resting balls, puts them back and clears didShoot().
    Tick(kFrame);
    ASSERT_FALSE(practice->targetBall->IsPocketed());
    EXPECT_FALSE(practice->didShoot());
    EXPECT_LT(Distance(practice->cueBall->Position(), cueStart), 1e-3f);
    EXPECT_LT(Distance(practice->targetBall->Position(), targetStart), 1e-3f);
    EXPECT_TRUE(cue->IsInputActive);
    EXPECT_EQ(InfoText(), "Try to aim at the ball");
    EXPECT_TRUE(host.empty());

    // The next attempt: aiming at the target offers the meter again, and a straight
    // shot from the same places pockets it.
    TapAt(targetStart);
    EXPECT_TRUE(MeterShown());
    ASSERT_TRUE(Shoot(kPocketingPower));
    EXPECT_TRUE(RunUntil([&] { return practice->targetPocketed(); }));
}

TEST_F(PracticeGameManagerTest, APocketedTargetShowsTheCongratulationsAfterTwoSecondsThenSendsTheRecordOnce) {
    Launch("9ballpool");
    StartPractice();
    TapAt(practice->targetBall->Position());
    ASSERT_TRUE(Shoot(kPocketingPower));
    ASSERT_TRUE(RunUntil([&] { return practice->targetPocketed(); }));
    // The two waits bracket the delay: no popup 1.9 s after the pocketing, and one by 2.1 s.
    Seconds(1.9f);
    EXPECT_EQ(practice->OpenPopup(), nullptr);
    Seconds(0.2f);
    auto* popup = practice->OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text, "Congratulations!");
    EXPECT_EQ(popup->message->text,
              "You've passed with flying colors! Ready to challenge opponents and become a Pool Master ?");
    EXPECT_EQ(popup->yesButtonTitle->text, "Play");
    // Pocketing the ball and showing the popup send nothing; the record waits for the button.
    EXPECT_TRUE(host.empty());

    ASSERT_TRUE(popup->yesButton->Click());
    auto* overlay = Common::OverlayMessage::GetInstance();
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_EQ(overlay->MessageLbl->text, "Leaving...");
    Tick(kFrame);
    EXPECT_TRUE(Completions().empty());  // 0.1 s after "Leaving..."
    // The first look came one frame, 0.02 s, after the press and found no record. This one comes
    // about 0.22 s after it, past the 0.1 s delay.
    Seconds(0.2f);
    ASSERT_EQ(Completions().size(), 1u);
    EXPECT_EQ(Completions()[0], Completed("9ballpool"));

    // Nothing reports it a second time.
    practice->GoBackToPlatform();
    practice->skipTutorialButton->Click();
    Seconds(0.5f);
    EXPECT_EQ(Completions().size(), 1u);
    // Completions() picks out one type of record, while host holds them all, so this also rules
    // out a record of another type.
    EXPECT_EQ(host.size(), 1u);
}

TEST_F(PracticeGameManagerTest, TheSkipButtonLeavesForTheHostOnce) {
    Launch();
    StartPractice();
    ASSERT_TRUE(practice->skipTutorialButton->Click());
    // The second press lands in the same frame and is still accepted by the button, so the single
    // record comes from the leaving being done once and not from a disabled button.
    ASSERT_TRUE(practice->skipTutorialButton->Click());
    Seconds(0.3f);
    ASSERT_EQ(Completions().size(), 1u);
    EXPECT_EQ(Completions()[0], Completed("classic"));
    EXPECT_EQ(host.size(), 1u);
}

// Start records where the balls return to. Were it to do so in the middle of a roll, a miss would
// put them back wherever they happened to be.
TEST_F(PracticeGameManagerTest, AStartPressedWhileAShotRollsDoesNotMoveTheReturnPlaces) {
    Launch();
    StartPractice();
    const Vector3 cueStart = practice->cueBall->Position();
    TapAt(practice->targetBall->Position() + Vector3{0.55f, 0.0f, 0.0f});
    ASSERT_TRUE(Shoot(0.25f));
    // Long enough for the cue ball to leave its place, so that a wrongly recorded position would
    // differ from cueStart by more than the tolerance.
    Seconds(0.3f);
    practice->StartPractice();  // a second Start, as a stale popup's would
    EXPECT_FALSE(cue->IsInputActive);
    EXPECT_LT(Distance(practice->cueBallInitPos(), cueStart), 1e-3f);
}

TEST_F(PracticeGameManagerTest, AScratchedCueBallIsPutBackOnTheTable) {
    Launch();
    StartPractice();
    const Vector3 cueStart = practice->cueBall->Position();
    // Marks the cue ball as pocketed directly, without playing a scratch, and the reset is called
    // by hand, so the result does not depend on how a shot rolls.
    practice->cueBall->SetPocketed(2);
    practice->ResetForPractice();
    EXPECT_FALSE(practice->cueBall->IsPocketed());
    EXPECT_LT(Distance(practice->cueBall->Position(), cueStart), 1e-3f);
    // A full shot afterwards shows that the returned cue ball can be aimed and struck again, and
    // does not merely lie in the right place.
    TapAt(practice->targetBall->Position());
    ASSERT_TRUE(Shoot(kPocketingPower));
    EXPECT_TRUE(RunUntil([&] { return practice->targetPocketed(); }));
}

}  // namespace
}  // namespace Korvell::Games::Pool
