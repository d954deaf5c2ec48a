#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "games/ludo/board/PawnType.h"

namespace Korvell::Games::Ludo {

// The one mapping between Ludo cell indices and board places, and the walking order
// along each colour's path. Index space: -3 yard, -2 goal, -1 no place, 0..51 the
// shared ring (51 wraps to 0), 52..71 the home lanes (five per colour), 72..87 the yard
// cells (four per colour, colour-major). Tables are indexed blue, red, green, yellow.
// All state is static and process-wide; main (frame) thread only.
class BoardIndexProvider {
  public:
    static constexpr int PawnBaseIndex = -3;
    static constexpr int PawnGoalIndex = -2;
    static constexpr int NoPlaceIndex = -1;
    static constexpr int RingCellCount = 52;
    static constexpr int LaneCellsPerColour = 5;
    static constexpr int FirstYardCellIndex = 72;
    static constexpr int CellCount = 88;
    // Steps from the yard to the goal: one into the start cell, 50 round the ring, one
    // into the lane, four along it, one into the goal.
    static constexpr int PathLength = 57;

    static constexpr std::array<int, 4> PawnStartIndex{1, 14, 27, 40};
    static constexpr std::array<int, 4> PawnOuterPathExitIndex{51, 12, 25, 38};
    static constexpr std::array<int, 4> PawnGoalPathStartIndex{52, 57, 62, 67};
    static constexpr std::array<int, 4> PawnGoalPathEndIndex{56, 61, 66, 71};
    static constexpr std::array<std::array<int, 4>, 4> PawnBaseIndex_classic{
        {{72, 73, 74, 75}, {76, 77, 78, 79}, {80, 81, 82, 83}, {84, 85, 86, 87}}};
    // Board data only: whether a pawn stands safe always comes from the server's record.
    static constexpr std::array<int, 8> PawnSafeIndex{1, 9, 14, 22, 27, 35, 40, 48};

    // World position of every board cell, list entry i = cell index i (88 entries).
    static void SetCellPositions(std::span<const Engine::Vector3> positions);
    static void SetGoalPositions(std::span<const Engine::Vector3> positions, PawnType pawnType);
    // The colour's four yard places, indexed by pawn number.
    static void SetBasePositions(std::span<const Engine::Vector3> positions, PawnType pawnType);
    static void SetGameType(std::string gameType);
    static const std::string& GameType();
    // The game type is "classic_regular", letter case ignored.
    static bool IsClassicRegular();

    // Yard places for index -3 and 72..87 (of the given colour and pawn), the first goal
    // place for -2, the zero vector for any other index without a stored position or for
    // a colour/pawn outside the tables.
    static Engine::Vector3 GetCellPosition(int index, PawnType pawnType, int pawnId);
    static int GetStartIndex(PawnType pawnType, int pawnId, bool isPawnKilled);
    static int GetNextIndex(int currentIndex, PawnType pawnType);
    static int GetPreviousIndex(int currentIndex, PawnType pawnType, int pawnId);
    // Larger for pawns lower on the local player's screen (drawn in front).
    static int GetSortingLayerOrderPosition(const Engine::Vector3& position, PawnType selfPawnType);
    static Engine::Color GetColor(PawnType pawnType);

    // The yard cell of a pawn (72 + 4·colour + pawn), or -1 outside the tables.
    static int YardCellIndex(PawnType pawnType, int pawnId);
    // The cell a pawn with this record index is tapped through: its yard cell for -3,
    // the index itself otherwise.
    static int InputCellIndex(int currentIndex, PawnType pawnType, int pawnId);
    // The cells a forward walk visits after `currentIndex` up to `targetIndex`, by
    // GetNextIndex. A walk that does not reach the target within PathLength steps (target
    // off the colour's path, bad colour) ends with the target itself; a walk whose
    // current index is the target is empty.
    static std::vector<int> ForwardWalk(int currentIndex, int targetIndex, PawnType pawnType);
    // Same backwards by GetPreviousIndex (a captured pawn going home).
    static std::vector<int> BackwardWalk(int currentIndex, int targetIndex, PawnType pawnType, int pawnId);

    static bool IsValidPawnId(int pawnId) { return pawnId >= 0 && pawnId < 4; }

    // Drops every stored position and the game type (tests, table teardown).
    static void Reset();
};

}  // namespace Korvell::Games::Ludo
