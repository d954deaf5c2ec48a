/*
 * Checks the index arithmetic of the Ludo board: stepping a pawn forward or back, and turning an
 * index into a position or a tappable cell. Cells 0..51 form the shared ring, 52..71 hold four
 * lanes of five cells, and 72..87 are yard cells, four per colour; -3 stands for the yard, -2 for
 * the goal and -1 for no cell. Single steps are tested before the walks that chain them. The
 * provider keeps its game type and positions in static state, so the fixture resets it around each
 * test.
 */
#include "games/ludo/board/BoardIndexProvider.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Korvell::Games::Ludo {
namespace {

using Engine::Vector3;
using BIP = BoardIndexProvider;

// Holds the playable colours; none is left out because loops below use ColourIndex to pick entries
// from per-colour tables.
constexpr PawnType kColours[] = {PawnType::blue, PawnType::red, PawnType::green, PawnType::yellow};

class BoardIndexProviderTest : public ::testing::Test {
  protected:
    void SetUp() override { BIP::Reset(); }
    void TearDown() override { BIP::Reset(); }
};

TEST_F(BoardIndexProviderTest, EveryColourWalksFiftySevenStepsFromYardToGoal) {
    for (PawnType colour : kColours) {
        const auto c = ColourIndex(colour);
        std::vector<int> path;
        int at = BIP::PawnBaseIndex;
        // The cap of 100 turns a path that never reaches the goal into a failed size check instead
        // of an endless loop.
        while (at != BIP::PawnGoalIndex && path.size() < 100) {
            at = BIP::GetNextIndex(at, colour);
            path.push_back(at);
        }
        // 51 ring cells, 5 lane cells and the goal make 57. This must be an ASSERT, since the
        // lines below index the path up to 56.
        ASSERT_EQ(path.size(), 57u) << PawnTypeName(colour);
        EXPECT_EQ(path.front(), BIP::PawnStartIndex[c]);
        // 51 ring cells (start .. exit), then the five lane cells, then the goal.
        std::set<int> ring(path.begin(), path.begin() + 51);
        // A set drops duplicates, so a size of 51 proves that no ring cell is visited twice.
        EXPECT_EQ(ring.size(), 51u);
        for (int cell : ring) {
            EXPECT_GE(cell, 0);
            EXPECT_LE(cell, 51);
        }
        EXPECT_EQ(path[50], BIP::PawnOuterPathExitIndex[c]);
        for (int i = 0; i < 5; ++i) {
            // For red the exit is 12 and path[51..55] must be 57..61, a jump from the ring into
            // the lane.
            EXPECT_EQ(path[51 + i], BIP::PawnGoalPathStartIndex[c] + i);
        }
        EXPECT_EQ(path[55], BIP::PawnGoalPathEndIndex[c]);
        EXPECT_EQ(path[56], BIP::PawnGoalIndex);
        // The cell the colour never visits is the one just before its start cell.
        const int skipped = (BIP::PawnStartIndex[c] + 51) % 52;
        // Red starts on 14, so (14 + 51) % 52 = 13 is skipped: red has already turned off at 12.
        EXPECT_FALSE(ring.contains(skipped)) << PawnTypeName(colour);
    }
}

struct NextCase {
    int current;
    PawnType colour;
    int expected;
};

TEST_F(BoardIndexProviderTest, NextIndexRules) {
    // Cell 51 shows the branch best: blue turns into its lane at 52, while the other colours wrap
    // to 0. Likewise 12 sends red to 57 but blue on to 13. Leaving the yard (-3) lands on the
    // start cell, and a lane's last cell leads to -2.
    const NextCase cases[] = {
        {51, PawnType::blue, 52},   {51, PawnType::red, 0},     {51, PawnType::green, 0},
        {51, PawnType::yellow, 0},  {12, PawnType::red, 57},    {61, PawnType::red, -2},
        {-3, PawnType::red, 14},    {-3, PawnType::yellow, 40}, {25, PawnType::green, 62},
        {38, PawnType::yellow, 67}, {12, PawnType::blue, 13},   {10, PawnType::none, -1},
        {-3, PawnType::none, -1},   {56, PawnType::blue, -2},   {71, PawnType::yellow, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BIP::GetNextIndex(c.current, c.colour), c.expected)
            << c.current << " " << PawnTypeName(c.colour);
    }
}

TEST_F(BoardIndexProviderTest, PreviousIndexStepsBackIntoTheYardThroughTheStartCell) {
    // Green starts on 27, and one step back is the pawn's own yard cell: 72 + 2 * 4 + 1 = 81.
    EXPECT_EQ(BIP::GetPreviousIndex(27, PawnType::green, 1), 81);
    for (PawnType colour : kColours) {
        // Backward steps wrap from 0 to 51 for blue too, although blue's forward path never
        // contains 0.
        EXPECT_EQ(BIP::GetPreviousIndex(0, colour, 2), 51);
    }
    EXPECT_EQ(BIP::GetPreviousIndex(30, PawnType::blue, 0), 29);
    EXPECT_EQ(BIP::GetPreviousIndex(30, PawnType::none, 0), -1);
    // A pawn id outside 0..3 at the start cell has no yard cell.
    EXPECT_EQ(BIP::GetPreviousIndex(14, PawnType::red, 4), -1);
    EXPECT_EQ(BIP::GetPreviousIndex(14, PawnType::red, -1), -1);
}

TEST_F(BoardIndexProviderTest, StartIndexDependsOnClassicGameTypeInAnyLetterCase) {
    BIP::SetGameType("classic_regular");
    // The yard cell comes from 72 + 1 * 4 + 2 = 78; it needs both the classic type and the true
    // flag, otherwise the answer is start cell 14.
    EXPECT_EQ(BIP::GetStartIndex(PawnType::red, 2, true), 78);
    EXPECT_EQ(BIP::GetStartIndex(PawnType::red, 2, false), 14);
    BIP::SetGameType("Classic_REGULAR");
    EXPECT_EQ(BIP::GetStartIndex(PawnType::red, 2, true), 78);
    EXPECT_EQ(BIP::GetStartIndex(PawnType::yellow, 3, true), 87);
    EXPECT_EQ(BIP::GetStartIndex(PawnType::red, 7, true), 14) << "bad pawn id falls back to the start cell";
    BIP::SetGameType("speed_regular");
    EXPECT_EQ(BIP::GetStartIndex(PawnType::red, 2, true), 14);
    EXPECT_EQ(BIP::GetStartIndex(PawnType::none, 2, true), -1);
}

TEST_F(BoardIndexProviderTest, CellPositionLookups) {
    std::vector<Vector3> cells;
    for (int i = 0; i < BIP::CellCount; ++i) {
        // The x value marks the source of each answer: below 100 is the cell table, 100 + colour a
        // yard, 200 + colour a goal. A lookup in the wrong table therefore shows up in the result.
        cells.push_back({static_cast<float>(i), 0.5f, 0});
    }
    BIP::SetCellPositions(cells);
    for (PawnType colour : kColours) {
        const float c = static_cast<float>(ColourIndex(colour));
        std::vector<Vector3> yard;
        for (int p = 0; p < 4; ++p) {
            yard.push_back({100 + c, static_cast<float>(p), 0});
        }
        BIP::SetBasePositions(yard, colour);
        const std::vector<Vector3> goal = {{200 + c, 0, 0}, {200 + c, 1, 0}, {200 + c, 2, 0}};
        BIP::SetGoalPositions(goal, colour);
    }

    EXPECT_EQ(BIP::GetCellPosition(30, PawnType::blue, 0), (Vector3{30, 0.5f, 0}));
    EXPECT_EQ(BIP::GetCellPosition(71, PawnType::blue, 0), (Vector3{71, 0.5f, 0}));
    // Yard cell indices are drawn at the yard place of the given colour and pawn.
    EXPECT_EQ(BIP::GetCellPosition(75, PawnType::yellow, 3), (Vector3{103, 3, 0}));
    EXPECT_EQ(BIP::GetCellPosition(-3, PawnType::red, 1), (Vector3{101, 1, 0}));
    // The goal index yields the first of the three goal places even for pawn 3; the pawn id plays
    // no part here.
    EXPECT_EQ(BIP::GetCellPosition(-2, PawnType::green, 3), (Vector3{202, 0, 0}));
    EXPECT_EQ(BIP::GetCellPosition(-1, PawnType::green, 0), Vector3::zero());
    EXPECT_EQ(BIP::GetCellPosition(-7, PawnType::green, 0), Vector3::zero());
    // Bad colour or pawn id: no crash, the zero vector.
    EXPECT_EQ(BIP::GetCellPosition(-3, PawnType::none, 0), Vector3::zero());
    EXPECT_EQ(BIP::GetCellPosition(-3, PawnType::blue, 4), Vector3::zero());
    EXPECT_EQ(BIP::GetCellPosition(-3, PawnType::blue, -1), Vector3::zero());
    EXPECT_EQ(BIP::GetCellPosition(-2, PawnType::none, 0), Vector3::zero());
    EXPECT_EQ(BIP::GetCellPosition(-2, static_cast<PawnType>(9), 0), Vector3::zero());

    // Storing a shorter table replaces the old one. The filler is {1, 1, 1} so that a zero result
    // cannot be a stored position.
    BIP::SetCellPositions(std::vector<Vector3>(10, Vector3{1, 1, 1}));
    EXPECT_EQ(BIP::GetCellPosition(30, PawnType::blue, 0), Vector3::zero())
        << "index beyond the stored cells";
}

TEST_F(BoardIndexProviderTest, DrawOrderPutsLowerOnScreenInFrontForEveryView) {
    struct Case {
        PawnType self;
        Vector3 position;
        int expected;
    };
    // The order is the downward screen coordinate times 100, cut toward zero: blue at y = -1.239
    // gives 123, and at 1.239 gives -123, not -124. Red's view is turned, so its order comes from
    // x instead: -2.5 gives 250.
    const Case cases[] = {
        {PawnType::blue, {0.3f, -1.239f, 0}, 123}, {PawnType::blue, {0.3f, 1.239f, 0}, -123},
        {PawnType::red, {-2.5f, 7, 0}, 250},       {PawnType::green, {9, 0.019f, 0}, 1},
        {PawnType::yellow, {-0.009f, 3, 0}, 0},    {PawnType::none, {5, 5, 0}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BIP::GetSortingLayerOrderPosition(c.position, c.self), c.expected) << PawnTypeName(c.self);
    }
}

TEST_F(BoardIndexProviderTest, BoardColours) {
    EXPECT_EQ(BIP::GetColor(PawnType::blue), Engine::Color::FromBytes(0, 140, 219));
    EXPECT_EQ(BIP::GetColor(PawnType::red), Engine::Color::FromBytes(211, 6, 55));
    EXPECT_EQ(BIP::GetColor(PawnType::green), Engine::Color::FromBytes(1, 176, 60));
    EXPECT_EQ(BIP::GetColor(PawnType::yellow), Engine::Color::FromBytes(249, 194, 2));
    // Colour names are case-sensitive, so "Blue" parses to no playable colour and falls back to
    // white.
    EXPECT_EQ(BIP::GetColor(ParsePawnType("Blue")), Engine::Color::white());
}

TEST_F(BoardIndexProviderTest, ForwardWalkFollowsThePathAndAlwaysEndsOnTheTarget) {
    using V = std::vector<int>;
    // A walk leaves out the cell it starts from and includes the target. Yellow crosses from 51 to
    // 0 because its exit is 38.
    EXPECT_EQ(BIP::ForwardWalk(50, 3, PawnType::yellow), (V{51, 0, 1, 2, 3}));
    EXPECT_EQ(BIP::ForwardWalk(49, 53, PawnType::blue), (V{50, 51, 52, 53}));
    EXPECT_EQ(BIP::ForwardWalk(-3, 14, PawnType::red), (V{14}));
    EXPECT_EQ(BIP::ForwardWalk(60, -2, PawnType::red), (V{61, -2}));
    EXPECT_TRUE(BIP::ForwardWalk(20, 20, PawnType::green).empty());
    // A target off the colour's path (red lane cell for blue): the walk is capped and
    // snaps to the server's target instead of running forever.
    const V offPath = BIP::ForwardWalk(10, 58, PawnType::blue);
    // Calling back() on an empty vector is undefined, hence the ASSERT first.
    ASSERT_FALSE(offPath.empty());
    EXPECT_EQ(offPath.back(), 58);
    EXPECT_LE(offPath.size(), static_cast<std::size_t>(BIP::PathLength));
    // Bad colour: one step straight to the target.
    EXPECT_EQ(BIP::ForwardWalk(10, 12, PawnType::none), (V{12}));
}

TEST_F(BoardIndexProviderTest, BackwardWalkReturnsACapturedPawnHome) {
    using V = std::vector<int>;
    EXPECT_EQ(BIP::BackwardWalk(30, 27, PawnType::green, 1), (V{29, 28, 27}));
    // From 29 the pawn passes its start cell 27 and then enters yard cell 81, so the pawn id
    // matters on the last step.
    EXPECT_EQ(BIP::BackwardWalk(29, 81, PawnType::green, 1), (V{28, 27, 81}));
    EXPECT_EQ(BIP::BackwardWalk(2, 40, PawnType::yellow, 0),
              (V{1, 0, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40}));
    // After 29, 28 and 27 the step into the yard fails for pawn 9, yet the walk must still finish
    // on the requested 5.
    const V bad = BIP::BackwardWalk(30, 5, PawnType::green, 9);  // passes the start with a bad pawn id
    ASSERT_FALSE(bad.empty());
    EXPECT_EQ(bad.back(), 5);
}

TEST_F(BoardIndexProviderTest, YardAndInputCells) {
    EXPECT_EQ(BIP::YardCellIndex(PawnType::blue, 0), 72);
    EXPECT_EQ(BIP::YardCellIndex(PawnType::yellow, 3), 87);
    EXPECT_EQ(BIP::YardCellIndex(PawnType::none, 0), -1);
    EXPECT_EQ(BIP::YardCellIndex(PawnType::red, 4), -1);
    // A pawn in the yard is tapped through its yard cell, 72 + 2 * 4 + 2 = 82; a pawn on the ring
    // keeps its own index.
    EXPECT_EQ(BIP::InputCellIndex(-3, PawnType::green, 2), 82);
    EXPECT_EQ(BIP::InputCellIndex(33, PawnType::green, 2), 33);
}

}  // namespace
}  // namespace Korvell::Games::Ludo
