// The striker and its slider driven by pointer input through the camera, asserting on the
// frames they send and where the striker stands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CarromBoardFixture.h"
#include "engine/input/Input.h"
#include "games/carrom/scene/CarromBoardLayout.h"
#include "games/carrom/striker/StrikerHost.h"
#include "games/carrom/striker/StrikerManager.h"
#include "games/carrom/striker/StrikerMover.h"

namespace Korvell::Games::Carrom {
namespace {

using Engine::Input;
using Engine::Vector2;
using Engine::Vector3;
using L = CarromBoardLayout;

class StrikerTest : public Testing::CarromBoardFixture {
  protected:
    // The camera turns board units into screen pixels and z is dropped, so tests can name touches
    // by board position and still go through the real input path.
    Vector2 Screen(Vector2 world) const {
        const Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // One frame runs after each injected phase, so down, move and up reach the striker in separate
    // frames, in order.
    void Down(Vector2 world) {
        Input::InjectPointerDown(0, Screen(world));
        Tick(0.02f);
    }
    void Move(Vector2 world) {
        Input::InjectPointerMove(0, Screen(world));
        Tick(0.02f);
    }
    void Up(Vector2 world) {
        Input::InjectPointerUp(0, Screen(world));
        Tick(0.02f);
    }
    // Coins are laid out before the striker gets its turn. The 40 frames (0.8 s) let the turn
    // settle, and the extra clock second puts the quarter-second report throttle in the past, so a
    // test's first move is reported at once. Clearing the records comes last, or frames sent while
    // settling would be counted.
    void TurnFor(const std::string& player) {
        table.activePlayer = player;
        scene.board->SetupCoins(table);
        scene.strikerManager->SetTurn(table);
        Tick(0.02f, 40);
        clock->Advance(1.0);
        sent.clear();
        logs.clear();
    }
    Vector2 StrikerAt() const { return scene.striker->transform().position().xy(); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& f : sent) {
            n += f.name == name ? 1 : 0;
        }
        return n;
    }
};

// Traced by hand: 1.234 gives 123.4 + 0.5 = 123.9, cut to 123, so 1.23. Because the cut goes
// toward zero, negatives lean upward: −1.234 gives −122.9, cut to −122, so −1.22, and an exact
// −2.0 becomes −1.99.
TEST(StrikerRoundingTest, KeepsTwoDecimalsTruncatingAfterAddingOneHalf) {
    struct Case {
        float in, out;
    };
    for (const Case c : {Case{1.234f, 1.23f}, Case{1.235f, 1.24f}, Case{-1.234f, -1.22f}, Case{-0.004f, 0.0f},
                         Case{2.0f, 2.0f}, Case{-2.0f, -1.99f}, Case{0.006f, 0.01f}}) {
        SCOPED_TRACE(c.in);
        EXPECT_FLOAT_EQ(roundTothreeDecimal(c.in), c.out);
    }
}

struct SideCase {
    const char* name;
    int seatPos;
    float dragToX;     // world x of the finger
    float strikerX;    // where the striker ends (it follows the slider's world x)
    float baselineY;
    float sliderLocalX;
};

class StrikerPlacementTest : public StrikerTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(StrikerPlacementTest, SliderDragKeepsTheStrikerOnItsSidesBaselineWithinTheLimits) {
    const SideCase c = GetParam();
    // Asha is the local player throughout, and Ravi takes whichever seat she leaves free.
    table.seats = {{"Asha", c.seatPos}, {"Ravi", c.seatPos == 1 ? 2 : 1}};
    TurnFor("Asha");
    const Vector2 slider = scene.mover->transform().position().xy();
    Down(slider);
    Move({c.dragToX, slider.y});
    Up({c.dragToX, slider.y});
    Tick(0.02f, 60);
    EXPECT_NEAR(scene.mover->transform().localPosition.x, c.sliderLocalX, 1e-4f);
    // The slack covers the two-decimal rounding, which can shift a value by a full hundredth: −1.0
    // becomes −0.99.
    EXPECT_NEAR(StrikerAt().x, c.strikerX, 0.011f);
    // Heights and x are kept to two decimals the server's way (−2.3 becomes −2.29).
    EXPECT_FLOAT_EQ(StrikerAt().y, roundTothreeDecimal(c.baselineY));
    // This has to hold before the last frame is read, since back() on an empty vector is
    // undefined.
    ASSERT_GT(Count("moveStriker"), 0);
    EXPECT_FLOAT_EQ(sent.back().position.y, roundTothreeDecimal(c.baselineY));
    // Placing the striker carries zero force; a non-zero force in a report means aiming.
    EXPECT_EQ(sent.back().force, CoinVector2(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Sides, StrikerPlacementTest,
    ::testing::Values(SideCase{"BottomWithin", 1, 1.0f, 1.0f, -L::kBaselineY, 1.0f},
                      SideCase{"BottomPastTheRight", 1, 5.0f, L::kBaselineHalfLength, -L::kBaselineY, L::kBaselineHalfLength},
                      SideCase{"BottomPastTheLeft", 1, -5.0f, -L::kBaselineHalfLength, -L::kBaselineY, -L::kBaselineHalfLength},
                      SideCase{"TopNegatesTheSlider", 2, 1.0f, -1.0f, L::kBaselineY, -1.0f},
                      SideCase{"TopPastTheRight", 2, 5.0f, -L::kBaselineHalfLength, L::kBaselineY, -L::kBaselineHalfLength}),
    [](const ::testing::TestParamInfo<SideCase>& p) { return std::string(p.param.name); });

// The clock moves only where the test advances it, so time and distance are tested apart. The last
// reported position, not the last requested one, is the base for the distance.
TEST_F(StrikerTest, PositionReportsWaitAQuarterSecondUnlessTheStrikerMovedAQuarterUnit) {
    TurnFor("Asha");
    scene.striker->MoveStrikerOnAimBar({0.5f, 0, 0});
    ASSERT_EQ(Count("moveStriker"), 1);
    scene.striker->MoveStrikerOnAimBar({0.6f, 0, 0});  // 0.1 away, at once
    EXPECT_EQ(Count("moveStriker"), 1);
    // Measured from the refused 0.6 this would be 0.2 and stay silent; from the reported 0.5 it is
    // 0.3 and goes out.
    scene.striker->MoveStrikerOnAimBar({0.8f, 0, 0});  // 0.3 away from the last report
    EXPECT_EQ(Count("moveStriker"), 2);
    clock->Advance(0.2);
    scene.striker->MoveStrikerOnAimBar({0.85f, 0, 0});
    EXPECT_EQ(Count("moveStriker"), 2);
    // 0.26 s have now passed since the report at 0.8, so the time rule alone lets this through:
    // the striker is just 0.05 away.
    clock->Advance(0.06);
    scene.striker->MoveStrikerOnAimBar({0.85f, 0, 0});
    EXPECT_EQ(Count("moveStriker"), 3) << "a quarter second has passed";
    EXPECT_FLOAT_EQ(sent.back().position.x, 0.85f);
}

TEST_F(StrikerTest, TheWatchingDeviceSendsTheMismatchLogInsteadOfPositions) {
    TurnFor("Ravi");
    scene.striker->MoveStrikerOnAimBar({0.5f, 0, 0});
    EXPECT_EQ(Count("moveStriker"), 0);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], "Active player mismatch.|[MoveStrikerOnAimBar] -> [SendMoveStrikerDataToServer]");
}

// The force is the pull reversed: a finger offset of (0.4567, −0.8123) sends (−0.45, 0.81) after
// rounding.
TEST_F(StrikerTest, PullingBackAndReleasingSendsTheRoundedStrikeWithoutMovingTheStriker) {
    TurnFor("Asha");
    const Vector2 at = StrikerAt();
    Down(at);
    Move(at + Vector2{0.333f, -0.777f});
    // More than the quarter second, so the second drag position is due for a report whatever its
    // distance from the first.
    clock->Advance(0.3);
    Move(at + Vector2{0.4567f, -0.8123f});
    Up(at + Vector2{0.4567f, -0.8123f});
    ASSERT_EQ(Count("strike"), 1);
    const auto& strike = sent.back();
    EXPECT_EQ(strike.name, "strike");
    EXPECT_FLOAT_EQ(strike.force.x, roundTothreeDecimal(-0.4567f));
    EXPECT_FLOAT_EQ(strike.force.y, roundTothreeDecimal(0.8123f));
    EXPECT_NEAR(strike.position.x, at.x, 1e-4f);
    // While dragging, the pull went out unrounded.
    bool unrounded = false;
    for (const auto& f : sent) {
        // A value with two decimals lands on a whole number when multiplied by 100. A pull of
        // 0.4567 gives 45.67, which is 0.33 off, far above the float noise allowed here.
        unrounded = unrounded || (f.name == "moveStriker" && std::abs(f.force.x * 100 - std::round(f.force.x * 100)) > 1e-3f);
    }
    EXPECT_TRUE(unrounded);
    Tick(0.02f, 20);
    EXPECT_EQ(StrikerAt(), at) << "it moves only when the server's strike comes";
}

TEST_F(StrikerTest, LongPullIsCappedAndShortReleaseSendsNothingAndKeepsTheTurn) {
    TurnFor("Asha");
    const Vector2 at = StrikerAt();
    Down(at);
    Move(at + Vector2{0.0f, -0.2f});
    Up(at + Vector2{0.0f, -0.2f});
    EXPECT_EQ(Count("strike"), 0);
    // The turn has to stay open here, because the second pull below is made without a new TurnFor.
    EXPECT_TRUE(scene.striker->isActiveInput);
    Down(at);
    Move(at + Vector2{-3.0f, -4.0f});
    Up(at + Vector2{-3.0f, -4.0f});
    ASSERT_EQ(Count("strike"), 1);
    // The offset (−3, −4) is 5 long, so its reversed direction is (0.6, 0.8). The cap shortens the
    // pull and keeps that direction.
    EXPECT_FLOAT_EQ(sent.back().force.x, roundTothreeDecimal(0.6f * scene.striker->maxStrikePower));
    EXPECT_FLOAT_EQ(sent.back().force.y, roundTothreeDecimal(0.8f * scene.striker->maxStrikePower));
}

// The finger later crosses the striker and pulls a full unit, longer than the pull that strikes in
// the test above, so the starting point is what rules the strike out.
TEST_F(StrikerTest, ATouchBeginningOffTheStrikerNeverAims) {
    TurnFor("Asha");
    const Vector2 at = StrikerAt();
    Down(at + Vector2{0.8f, 0.0f});
    Move(at);
    Move(at + Vector2{0.0f, -1.0f});
    Up(at + Vector2{0.0f, -1.0f});
    EXPECT_EQ(Count("strike"), 0);
}

TEST_F(StrikerTest, RailTouchedBeforeAnyCoinLeavesNoFirstHitCoin) {
    TurnFor("Asha");
    scene.board->OnTurnChange(table);
    // Launched sideways into the right rail, then back across into the pack.
    scene.strikerManager->SetStriked(CoinVector2(1.5f, -1.0f), CoinVector2(1.0f, 0.0f));
    Tick(0.02f, 200);
    // The flag shows that the rail came first. Without it, a null first coin could also mean that
    // the striker met nothing.
    EXPECT_TRUE(scene.striker->isRailHitFirst);
    EXPECT_EQ(scene.striker->FirstHitCoin(), nullptr);
    // A straight shot at the pack reports the coin it met first.
    scene.strikerManager->SetTurn(table);
    // The striker and the board both get a new turn before the second launch. The check below also
    // shows that the rail result of the first launch does not carry over.
    scene.board->OnTurnChange(table);
    scene.strikerManager->SetStriked(CoinVector2(0.0f, -L::kBaselineY), CoinVector2(0.0f, 1.2f));
    Tick(0.02f, 60);
    ASSERT_NE(scene.striker->FirstHitCoin(), nullptr);
}

}  // namespace
}  // namespace Korvell::Games::Carrom
