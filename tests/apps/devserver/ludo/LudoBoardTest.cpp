/*
 * Pins down, case by case, how LudoBoard turns a colour and its progress into a cell number, and
 * which cells count as safe.
 */
#include "devserver/ludo/LudoBoard.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Korvell::DevServer::Ludo {
namespace {

struct CellCase {
    int colour;
    int progress;
    int cell;
};
// Names the case in test listings.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << "colour " << c.colour << " progress " << c.progress;
}

class LudoBoardCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(LudoBoardCellTest, ProgressMapsToWireCell) {
    const auto& c = GetParam();
    EXPECT_EQ(LudoBoard::CellIndex(c.colour, c.progress), c.cell)
        << "colour " << c.colour << " progress " << c.progress;
}

// The ring has 52 cells, 0 to 51, and progress 0 to 50 adds to the start cell: red at 38 gives 14
// + 38 = 52, which wraps to 0. Progress 51 to 55 is the colour's own lane of five, beginning at
// 52, 57, 62 or 67. Progress 56 gives -2, the yard -3, and an unknown colour or progress -1.
INSTANTIATE_TEST_SUITE_P(Paths, LudoBoardCellTest,
                         ::testing::Values(
                             // blue: start 1, exit 51 (no wrap before its lane)
                             CellCase{0, 0, 1}, CellCase{0, 50, 51}, CellCase{0, 51, 52}, CellCase{0, 55, 56},
                             CellCase{0, 56, -2},
                             // red: wraps after 51 to 0, exits at 12 into 57..61
                             CellCase{1, 0, 14}, CellCase{1, 37, 51}, CellCase{1, 38, 0}, CellCase{1, 50, 12},
                             CellCase{1, 51, 57}, CellCase{1, 55, 61},
                             // green and yellow
                             CellCase{2, 0, 27}, CellCase{2, 25, 0}, CellCase{2, 50, 25}, CellCase{2, 51, 62},
                             CellCase{3, 0, 40}, CellCase{3, 50, 38}, CellCase{3, 51, 67},
                             CellCase{3, 55, 71},
                             // yard, and out-of-range inputs
                             CellCase{2, -1, -3}, CellCase{4, 0, -1}, CellCase{-1, 3, -1},
                             CellCase{0, 57, -1}, CellCase{0, -2, -1}));

TEST(LudoBoardTest, SafeCellsAreTheStartCellsAndEightFurther) {
    // The starts are 1, 14, 27 and 40; adding 8 gives 9, 22, 35 and 48. Lane cells such as 52 and
    // the negative codes are not safe cells.
    for (int cell : {1, 9, 14, 22, 27, 35, 40, 48}) EXPECT_TRUE(LudoBoard::IsSafeCell(cell)) << cell;
    for (int cell : {0, 2, 8, 13, 51, 52, -2, -3}) EXPECT_FALSE(LudoBoard::IsSafeCell(cell)) << cell;
}

}  // namespace
}  // namespace Korvell::DevServer::Ludo
