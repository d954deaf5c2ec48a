/*
 * Checks the board's cell coordinates against the movement rules that BoardIndexProvider supplies.
 * One test looks at the cells on their own, the next walks every colour from its start cell to the
 * goal and measures each hop, and the last ties yard cells to yard places. The tests need no
 * set-up, as both classes are used through static members.
 */
#include "games/ludo/board/LudoBoardLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "games/ludo/board/BoardIndexProvider.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::Vector3;
using BIP = BoardIndexProvider;
constexpr float kS = LudoBoardLayout::kCellSize;
constexpr PawnType kColours[] = {PawnType::blue, PawnType::red, PawnType::green, PawnType::yellow};

// Counts positions in half cells and rounds them, so float noise cannot make two equal places look
// different, while places half a cell apart stay distinct. An x of 1.5 cells becomes 3.
std::pair<int, int> GridOf(Vector3 p) {
    return {static_cast<int>(std::lround(p.x / kS * 2)), static_cast<int>(std::lround(p.y / kS * 2))};
}

TEST(LudoBoardLayout, AllEightyEightCellsAreDistinctAndOnTheBoard) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < BIP::CellCount; ++i) {
        const Vector3 p = LudoBoardLayout::CellPosition(i);
        EXPECT_TRUE(seen.insert(GridOf(p)).second) << "cell " << i << " overlaps another";
        // Coordinates are centred on the board, so the outermost cell centres lie seven cells out;
        // the small margin absorbs float error.
        EXPECT_LE(std::fabs(p.x), 7.0f * kS + 1e-4f) << i;
        EXPECT_LE(std::fabs(p.y), 7.0f * kS + 1e-4f) << i;
        EXPECT_EQ(p.z, 0.0f);
    }
    // An index past the end or below zero yields the zero vector, which is also the board's
    // centre.
    EXPECT_EQ(LudoBoardLayout::CellPosition(88), Vector3::zero());
    EXPECT_EQ(LudoBoardLayout::CellPosition(-3), Vector3::zero());
}

TEST(LudoBoardLayout, EveryColourPathMovesOneCellPerStepIntoTheCentre) {
    for (PawnType colour : kColours) {
        const auto c = ColourIndex(colour);
        int at = BIP::PawnStartIndex[c];
        Vector3 previous = LudoBoardLayout::CellPosition(at);
        // The start cell is nearer the colour's own yard than any other yard.
        for (PawnType other : kColours) {
            if (other != colour) {
                EXPECT_LT(Vector3::Distance(previous, LudoBoardLayout::YardCentre(colour)),
                          Vector3::Distance(previous, LudoBoardLayout::YardCentre(other)));
            }
        }
        // The goal index is the only normal way out, so GetNextIndex has to lead there from each
        // colour's start cell.
        while (true) {
            const int next = BIP::GetNextIndex(at, colour);
            if (next == BIP::PawnGoalIndex) {
                break;
            }
            const Vector3 p = LudoBoardLayout::CellPosition(next);
            const float step = Vector3::Distance(previous, p);
            // Straight steps are one cell; turning a corner of the centre is one diagonal.
            EXPECT_TRUE(std::fabs(step - kS) < 1e-4f || std::fabs(step - kS * std::sqrt(2.0f)) < 1e-4f)
                << PawnTypeName(colour) << " " << at << " -> " << next << " step " << step;
            previous = p;
            at = next;
        }
        // The last lane cell touches the centre, where the goal places are.
        EXPECT_NEAR(previous.magnitude(), 2.0f * kS, 1e-4f) << PawnTypeName(colour);
        const auto goal = LudoBoardLayout::GoalPlaces(colour);
        ASSERT_GE(goal.size(), 3u);
        EXPECT_LT(Vector3::Distance(goal[0], previous), 1.1f * kS);
    }
}

TEST(LudoBoardLayout, YardCellsSitAtTheirColoursYardPlaces) {
    for (PawnType colour : kColours) {
        for (int pawn = 0; pawn < 4; ++pawn) {
            const int cell = BIP::YardCellIndex(colour, pawn);
            EXPECT_EQ(LudoBoardLayout::CellPosition(cell), LudoBoardLayout::YardPlace(colour, pawn));
            // A place one cell off the yard's centre on both axes is about 1.41 cells away and
            // still passes.
            EXPECT_LT(Vector3::Distance(LudoBoardLayout::YardPlace(colour, pawn),
                                        LudoBoardLayout::YardCentre(colour)),
                      1.5f * kS);
        }
    }
    // Blue's yard is the bottom-left corner, travel is clockwise (red on the left next).
    EXPECT_LT(LudoBoardLayout::YardCentre(PawnType::blue).x, 0.0f);
    EXPECT_LT(LudoBoardLayout::YardCentre(PawnType::blue).y, 0.0f);
    EXPECT_LT(LudoBoardLayout::YardCentre(PawnType::red).x, 0.0f);
    EXPECT_GT(LudoBoardLayout::YardCentre(PawnType::red).y, 0.0f);
}

}  // namespace
}  // namespace Korvell::Games::Ludo
