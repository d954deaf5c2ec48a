#pragma once

#include <array>

namespace Korvell::DevServer::Ludo {

// The server's own model of the Ludo board. Positions are kept as progress along
// a colour's path (0 = its start cell, 50 = the last ring cell before its lane,
// 51..55 = the five lane cells, 56 = the goal) and turned into the wire's cell
// indices only when a pawn record is written.
class LudoBoard {
  public:
    static constexpr int kColourCount = 4;
    static constexpr int kPawnsPerColour = 4;
    static constexpr int kRingCells = 52;

    // Wire cell indices with a special meaning.
    static constexpr int kYardIndex = -3;
    static constexpr int kGoalIndex = -2;
    static constexpr int kNoPlaceIndex = -1;

    // Progress values.
    static constexpr int kYardProgress = -1;
    static constexpr int kLastRingProgress = 50;
    static constexpr int kGoalProgress = 56;

    static constexpr std::array<int, kColourCount> kStartIndex{1, 14, 27, 40};
    static constexpr std::array<int, kColourCount> kExitIndex{51, 12, 25, 38};
    static constexpr std::array<int, kColourCount> kLaneStartIndex{52, 57, 62, 67};
    static constexpr std::array<int, 8> kSafeCells{1, 9, 14, 22, 27, 35, 40, 48};

    // Wire cell index of a pawn of `colour` (0..3) at `progress`; kNoPlaceIndex for
    // a colour or progress outside the path.
    static int CellIndex(int colour, int progress);

    // True for a ring cell on which no pawn can be captured.
    static bool IsSafeCell(int cellIndex);

    // True when a pawn at this progress stands on the shared ring (and so can
    // capture or be captured).
    static bool IsOnRing(int progress) { return progress >= 0 && progress <= kLastRingProgress; }
};

}  // namespace Korvell::DevServer::Ludo
