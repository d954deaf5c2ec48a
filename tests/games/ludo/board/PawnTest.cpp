/*
 * Plays pawn moves frame by frame and checks where the pawns end, which sounds are heard and how
 * often the callbacks run. The fixture loads the board layout into BoardIndexProvider, records the
 * sound clips and builds pawns with one of two animators. Most tests start AnimateMove, tick the
 * engine until a completion counter rises, and compare positions with LudoBoardLayout. The index
 * provider, the sound player and the player's own colour are static state, so they are set before
 * each test and cleared after it.
 */
#include "games/ludo/board/Pawn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardSounds.h"
#include "games/ludo/board/LudoBoardLayout.h"
#include "games/ludo/board/PawnAnimatorTemplate1.h"
#include "games/ludo/board/PawnAnimatorTemplate2.h"
#include "games/ludo/board/PawnPrint.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using BIP = BoardIndexProvider;

class PawnTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BIP::Reset();
        std::vector<Vector3> cells;
        for (int i = 0; i < BIP::CellCount; ++i) {
            cells.push_back(LudoBoardLayout::CellPosition(i));
        }
        BIP::SetCellPositions(cells);
        // Yard places are pushed in pawn order, so a place's position in the list equals the pawn
        // number given to YardPlace.
        for (PawnType c : {PawnType::blue, PawnType::red, PawnType::green, PawnType::yellow}) {
            std::vector<Vector3> yard;
            for (int p = 0; p < 4; ++p) {
                yard.push_back(LudoBoardLayout::YardPlace(c, p));
            }
            BIP::SetBasePositions(yard, c);
            BIP::SetGoalPositions(LudoBoardLayout::GoalPlaces(c), c);
        }
        // Layout within a cell depends on the viewer's colour; tests see the board as blue unless
        // they change this.
        Pawn::selfPawnType = PawnType::blue;
        BoardSounds::SetPlayer([this](const std::string& clip) { sounds.push_back(clip); });
    }
    void TearDown() override {
        // The player lambda captures this fixture, so it must be removed before the fixture is
        // destroyed.
        BoardSounds::SetPlayer(nullptr);
        BIP::Reset();
        Pawn::selfPawnType = PawnType::none;
        EngineFixture::TearDown();
    }
    // Builds a pawn standing at current whose next move leads to target. The animator is added
    // before the Pawn, and the info is set before RefreshPawn so that the refresh works from these
    // indices.
    Pawn* MakePawn(const std::string& colour, int id, int current, int target, bool template1 = false) {
        GameObject* o = GameObject::Create(colour + std::to_string(id));
        if (template1) {
            o->AddComponent<PawnAnimatorTemplate1>();
        } else {
            o->AddComponent<PawnAnimatorTemplate2>();
        }
        auto* pawn = o->AddComponent<Pawn>();
        PawnInfo info;
        info.id = id;
        info.color = colour;
        info.currentIndex = current;
        info.targetIndex = target;
        pawn->SetPawnInfo(info);
        pawn->RefreshPawn();
        return pawn;
    }
    int Count(const std::string& clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
    // Stops without failing at the frame limit, so callers must assert the condition afterwards.
    // The default of 2000 frames is about 33 seconds of game time.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Tick(1.0f / 60.0f);
        }
    }
    std::vector<std::string> sounds;
};

TEST_F(PawnTest, WalkHopsCellByCellAcrossTheWrapAndLeavesAPrintPerHop) {
    // The ring ends at 51 and continues at 0, so 50 to 3 takes five hops, not a walk backwards.
    Pawn* pawn = MakePawn("yellow", 1, 50, 3);
    int moved = 0;
    int completed = 0;
    pawn->AnimateMove(
        {}, [&] { ++moved; }, [&] { ++completed; });
    RunUntil([&] { return completed > 0; });
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Count(BoardSounds::PAWN_MOVE), 5) << "51, 0, 1, 2, 3";
    EXPECT_EQ(Count(BoardSounds::PAWN_HOME), 0);
    EXPECT_EQ(pawn->transform().position(), LudoBoardLayout::CellPosition(3));
    // The last print outlives the walk by a moment, which is why it can still be found after
    // completion.
    auto* print = GameObject::Find("PawnPrint");
    ASSERT_NE(print, nullptr);
    const auto tint = print->GetComponent<PawnPrint>()->printColor;
    const auto yellow = BIP::GetColor(PawnType::yellow);
    EXPECT_NEAR(tint.r, yellow.r, 1e-6f);
    EXPECT_NEAR(tint.g, yellow.g, 1e-6f);
}

TEST_F(PawnTest, FootprintsFadeAndRemoveThemselvesAndAreWhiteForAnUnknownColour) {
    Pawn* pawn = MakePawn("Blue", 0, 10, 11);  // capital letter: colour none
    EXPECT_EQ(pawn->Colour(), PawnType::none);
    int completed = 0;
    pawn->AnimateMove({}, nullptr, [&] { ++completed; });
    // No tick has run yet: the first print is laid inside AnimateMove itself.
    auto* print = GameObject::Find("PawnPrint");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->GetComponent<PawnPrint>()->printColor, Engine::Color::white().WithAlpha(0.75f));
    RunUntil([&] { return GameObject::Find("PawnPrint") == nullptr; }, 200);
    EXPECT_EQ(GameObject::Find("PawnPrint"), nullptr) << "a print fades out within a second";
}

TEST_F(PawnTest, MoveIntoTheGoalEndsWithTheHomeSound) {
    // A target of -2 means the goal: the pawn ends on its colour's first goal place instead of a
    // numbered cell. The home clip comes in addition to the hop clips.
    Pawn* pawn = MakePawn("red", 2, 60, -2);
    int completed = 0;
    pawn->AnimateMove({}, nullptr, [&] { ++completed; });
    RunUntil([&] { return completed > 0; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Count(BoardSounds::PAWN_MOVE), 2);
    EXPECT_EQ(Count(BoardSounds::PAWN_HOME), 1);
    EXPECT_EQ(pawn->transform().position(), LudoBoardLayout::GoalPlaces(PawnType::red)[0]);
}

TEST_F(PawnTest, AMoveThatGoesNowhereOrOffThePathStillCompletes) {
    Pawn* still = MakePawn("green", 0, 30, 30);
    int completed = 0;
    still->AnimateMove({}, nullptr, [&] { ++completed; });
    // Checked without a tick, because completion is reported before AnimateMove returns.
    EXPECT_EQ(completed, 1) << "no walk, but the move is acknowledged";
    EXPECT_EQ(Count(BoardSounds::PAWN_MOVE), 0);

    // Blue walking to a red lane cell: capped, then snapped to the server's target.
    Pawn* lost = MakePawn("blue", 1, 10, 58);
    lost->AnimateMove({}, nullptr, [&] { ++completed; });
    // The counter already stands at 1 from the first pawn, so this waits for the second
    // completion. The higher limit leaves room for the walk to run until its cap.
    RunUntil([&] { return completed > 1; }, 20000);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(lost->transform().position(), LudoBoardLayout::CellPosition(58));
}

TEST_F(PawnTest, CapturedPawnsWalkBackAndTheMoveCompletesOnceAfterTheLast) {
    // The game type decides where captured pawns go: the start cell here, the yard in the classic
    // game.
    BIP::SetGameType("speed_regular");
    Pawn* mover = MakePawn("blue", 0, 20, 25);
    // Both captured pawns stand on the mover's target cell and carry -3 as their own target.
    Pawn* red = MakePawn("red", 1, 25, -3);
    Pawn* green = MakePawn("green", 3, 25, -3);
    int completed = 0;
    mover->AnimateMove({red, green}, nullptr, [&] { ++completed; });
    RunUntil([&] { return completed > 0; });
    EXPECT_EQ(completed, 1);
    // Speed game: back to the start cell. Red walks 24..14 (11 steps); green's start (27)
    // lies ahead of 25, so it walks back round the ring: 24..0, 51..27 (50 steps).
    EXPECT_EQ(red->transform().position(), LudoBoardLayout::CellPosition(14));
    EXPECT_EQ(green->transform().position(), LudoBoardLayout::CellPosition(27));
    EXPECT_EQ(Count(BoardSounds::PAWN_KILL), 11 + 50);
    // Extra frames would expose a second completion, for instance one reported per captured pawn.
    for (int i = 0; i < 10; ++i) {
        Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(completed, 1);
}

TEST_F(PawnTest, ClassicCaptureWalksIntoTheOwnYardCell) {
    BIP::SetGameType("CLASSIC_regular");
    Pawn* mover = MakePawn("yellow", 0, 14, 16);
    Pawn* red = MakePawn("red", 2, 16, -3);
    int completed = 0;
    mover->AnimateMove({red}, nullptr, [&] { ++completed; });
    RunUntil([&] { return completed > 0; });
    EXPECT_EQ(completed, 1);
    // The pawn's id picks the yard place, so red pawn 2 returns to place 2.
    EXPECT_EQ(red->transform().position(), LudoBoardLayout::YardPlace(PawnType::red, 2));
}

TEST_F(PawnTest, PhysicsStepAnimatorWalksTheSamePathAndCapturedPawnsRiseStraightBack) {
    BIP::SetGameType("speed_regular");
    Pawn* mover = MakePawn("blue", 0, 49, 53, true);
    Pawn* red = MakePawn("red", 1, 53, -3, true);  // (not a real capture cell; the rise ignores the path)
    int completed = 0;
    int walked = 0;
    mover->AnimateMove(
        {red}, [&] { ++walked; }, [&] { ++completed; });
    // Five frames are too few for the walk, so a completion here would mean it was reported early.
    Tick(1.0f / 60.0f, 5);
    EXPECT_EQ(completed, 0);
    RunUntil([&] { return completed > 0; });
    EXPECT_EQ(walked, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(mover->transform().position(), LudoBoardLayout::CellPosition(53));
    // With this animator the pawn rises to its yard even in a speed game, where the other animator
    // walks it to the start cell.
    EXPECT_EQ(red->transform().position(), LudoBoardLayout::YardPlace(PawnType::red, 1));
    EXPECT_EQ(Count(BoardSounds::PAWN_KILL), 0) << "this animator plays no hop sounds";
}

TEST_F(PawnTest, LayoutInsideACell) {
    // Offsets below are quarters of this size, so 0.25 * s is 0.145.
    const float s = 0.58f;
    std::vector<Pawn*> pawns;
    for (int i = 0; i < 5; ++i) {
        pawns.push_back(MakePawn("green", i % 4, 33, 33));
    }
    const Vector3 c = LudoBoardLayout::CellPosition(33);
    auto offset = [&](Pawn* p) { return p->transform().position() - c; };
    auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-5f; };

    // The arguments are the pawn's slot, counted from 0, and the number of pawns sharing the cell.
    // A lone pawn is centred at full size.
    pawns[0]->SetScaleAndPostionInCell(0, 1);
    EXPECT_TRUE(near(offset(pawns[0]), {0, 0, 0}));
    EXPECT_EQ(pawns[0]->transform().localScale, Vector3::one());

    // Two pawns shrink to 0.7 and stand on a diagonal, at (-0.145, -0.145) and (0.145, 0.145).
    pawns[0]->SetScaleAndPostionInCell(0, 2);
    pawns[1]->SetScaleAndPostionInCell(1, 2);
    EXPECT_TRUE(near(offset(pawns[0]), {-0.25f * s, -0.25f * s, 0}));
    EXPECT_TRUE(near(offset(pawns[1]), {0.25f * s, 0.25f * s, 0}));
    EXPECT_NEAR(pawns[1]->transform().localScale.x, 0.7f, 1e-6f);

    // Three pawns fill two columns from the top left: slots 0 and 1 share the upper row, slot 2
    // starts the lower one.
    for (int k = 0; k < 3; ++k) {
        pawns[static_cast<std::size_t>(k)]->SetScaleAndPostionInCell(k, 3);
    }
    EXPECT_TRUE(near(offset(pawns[0]), {-0.25f * s, 0.25f * s, 0}));
    EXPECT_TRUE(near(offset(pawns[1]), {0.25f * s, 0.25f * s, 0}));
    EXPECT_TRUE(near(offset(pawns[2]), {-0.25f * s, -0.25f * s, 0}));

    // With five pawns the rows move closer together: slot 2 starts the middle row at y 0 and slot
    // 4 the bottom row at -0.145.
    for (int k = 0; k < 5; ++k) {
        pawns[static_cast<std::size_t>(k)]->SetScaleAndPostionInCell(k, 5);
    }
    EXPECT_TRUE(near(offset(pawns[2]), {-0.25f * s, 0.0f, 0})) << "five pawns: rows of step s/4";
    EXPECT_TRUE(near(offset(pawns[4]), {-0.25f * s, -0.25f * s, 0}));

    // Seen from red, the two columns become two rows.
    Pawn::selfPawnType = PawnType::red;
    // For red the x and y offsets swap. Slot 0 moves from (-0.145, 0.145) to (0.145, -0.145),
    // while slots 1 and 2 have equal x and y and stay where they were. The sprite holder is turned
    // to match.
    pawns[1]->SetScaleAndPostionInCell(1, 3);
    EXPECT_TRUE(near(offset(pawns[1]), {0.25f * s, 0.25f * s, 0}));
    pawns[2]->SetScaleAndPostionInCell(2, 3);
    EXPECT_TRUE(near(offset(pawns[2]), {-0.25f * s, -0.25f * s, 0}));
    pawns[0]->SetScaleAndPostionInCell(0, 3);
    EXPECT_TRUE(near(offset(pawns[0]), {0.25f * s, -0.25f * s, 0}));
    EXPECT_NEAR(pawns[0]->SpriteHolder()->transform().localEulerAngles().z, 270.0f, 1e-3f);
}

TEST_F(PawnTest, ALayoutCancelsAWalkInProgressWithoutCompletingIt) {
    Pawn* pawn = MakePawn("blue", 0, 5, 15);
    int completed = 0;
    pawn->AnimateMove({}, nullptr, [&] { ++completed; });
    Tick(1.0f / 60.0f, 10);
    pawn->SetScaleAndPostionInCell(0, 1);
    // Five seconds of frames give a walk that was not cancelled time to finish and raise the
    // counter. The pawn stays on cell 5, its current index, because the layout places it there and
    // not at the target.
    Tick(1.0f / 60.0f, 300);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(pawn->transform().position(), LudoBoardLayout::CellPosition(5));
}

TEST_F(PawnTest, DisabledPawnIsHiddenAndHasNoPlace) {
    Pawn* pawn = MakePawn("blue", 3, 7, 7);
    pawn->DisablePawn();
    // Disabling overwrites the stored info as well as hiding the sprite: both indices become -1,
    // so the old cell 7 is forgotten.
    EXPECT_EQ(pawn->GetPawnInfo().currentIndex, -1);
    EXPECT_EQ(pawn->GetPawnInfo().targetIndex, -1);
    EXPECT_EQ(pawn->GetPawnInfo().score, 0);
    EXPECT_FALSE(pawn->IsSpriteShown());
}

}  // namespace
}  // namespace Korvell::Games::Ludo
