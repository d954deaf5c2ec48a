/*
 * Turns a colour's path progress into wire cell indices and looks up safe cells.
 */
#include "devserver/ludo/LudoBoard.h"

#include <algorithm>

namespace Korvell::DevServer::Ludo {

int LudoBoard::CellIndex(int colour, int progress) {
    if (colour < 0 || colour >= kColourCount)
        return kNoPlaceIndex;
    if (progress == kYardProgress)
        return kYardIndex;
    if (progress == kGoalProgress)
        return kGoalIndex;
    // Colour 2 at progress 30 gives (27 + 30) % 52 = 5.
    if (progress >= 0 && progress <= kLastRingProgress)
        return (kStartIndex[colour] + progress) % kRingCells;
    // Colour 1 at progress 53 gives 57 + 2 = 59.
    if (progress > kLastRingProgress && progress < kGoalProgress)
        return kLaneStartIndex[colour] + (progress - kLastRingProgress - 1);
    return kNoPlaceIndex;
}

bool LudoBoard::IsSafeCell(int cellIndex) {
    return std::find(kSafeCells.begin(), kSafeCells.end(), cellIndex) != kSafeCells.end();
}

}  // namespace Korvell::DevServer::Ludo
