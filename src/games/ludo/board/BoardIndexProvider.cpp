/*
 * Turns cell indices into world positions, neighbouring cells and whole walks. The setters fill
 * one static record that GetCellPosition() reads, so a lookup before setup or after Reset() gives
 * the zero vector. The step functions work from the constant tables alone, and ForwardWalk() and
 * BackwardWalk() repeat them until the target or a step limit is reached. Colours that are not
 * playable are turned away before a table is indexed with them.
 */
#include "games/ludo/board/BoardIndexProvider.h"
#include "common/extensions/StringExtensions.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/debugger/Debug.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;
using Engine::Vector3;

struct Positions {
    std::vector<Vector3> pathCellPositions;
    std::array<std::vector<Vector3>, 4> goalCells;
    std::array<std::vector<Vector3>, 4> baseCells;
    std::string gameType;
};

// Built on first use, so callers do not depend on the order in which static objects are
// initialised.
Positions& State() {
    static Positions positions;
    return positions;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Common::StringExtensions::IsEqualsIgnoreCase(a, b);
}

std::string Triple(int index, PawnType type, int pawnId) {
    return std::to_string(index) + " - " + std::string(PawnTypeName(type)) + " - " + std::to_string(pawnId);
}

}  // namespace

void BoardIndexProvider::SetCellPositions(std::span<const Vector3> positions) {
    // Copies the positions and replaces the old list, so the caller's span need not outlive the
    // call.
    State().pathCellPositions.assign(positions.begin(), positions.end());
}

void BoardIndexProvider::SetGoalPositions(std::span<const Vector3> positions, PawnType pawnType) {
    // A rejected colour leaves the stored lists as they were.
    if (!IsPlayable(pawnType)) {
        Debug::LogError("BoardIndexProvider: goal positions for colour " +
                        std::string(PawnTypeName(pawnType)) + " ignored");
        return;
    }
    State().goalCells[ColourIndex(pawnType)].assign(positions.begin(), positions.end());
}

void BoardIndexProvider::SetBasePositions(std::span<const Vector3> positions, PawnType pawnType) {
    if (!IsPlayable(pawnType)) {
        Debug::LogError("BoardIndexProvider: base positions for colour " +
                        std::string(PawnTypeName(pawnType)) + " ignored");
        return;
    }
    State().baseCells[ColourIndex(pawnType)].assign(positions.begin(), positions.end());
}

void BoardIndexProvider::SetGameType(std::string gameType) {
    State().gameType = std::move(gameType);
}

// The reference points into the shared record, so a later SetGameType() or Reset() changes what
// the holder sees.
const std::string& BoardIndexProvider::GameType() {
    return State().gameType;
}

bool BoardIndexProvider::IsClassicRegular() {
    return EqualsIgnoreCase(State().gameType, "classic_regular");
}

Vector3 BoardIndexProvider::GetCellPosition(int index, PawnType pawnType, int pawnId) {
    auto& s = State();
    // For yard cells the colour and pawn choose the place, not the index: 77 asked for blue pawn 0
    // gives blue's first base position. This test must come before the path lookup, which may hold
    // entries for those indices too.
    if (index > 71 || index == PawnBaseIndex) {
        Debug::LogWarning("GetBaseCellPosition : " + Triple(index, pawnType, pawnId));
        if (!IsPlayable(pawnType) || pawnId < 0) {
            return Vector3::zero();
        }
        const auto& base = s.baseCells[ColourIndex(pawnType)];
        // Checked against the stored size, since fewer than four places may have been set.
        return static_cast<std::size_t>(pawnId) < base.size() ? base[static_cast<std::size_t>(pawnId)]
                                                              : Vector3::zero();
    }
    if (index == PawnGoalIndex) {
        Debug::LogWarning("GetCellPosition : " + Triple(index, pawnType, pawnId));
        if (!IsPlayable(pawnType)) {
            return Vector3::zero();
        }
        const auto& goal = s.goalCells[ColourIndex(pawnType)];
        return goal.empty() ? Vector3::zero() : goal.front();
    }
    if (index < 0 || static_cast<std::size_t>(index) >= s.pathCellPositions.size()) {
        return Vector3::zero();
    }
    return s.pathCellPositions[static_cast<std::size_t>(index)];
}

int BoardIndexProvider::GetStartIndex(PawnType pawnType, int pawnId, bool isPawnKilled) {
    if (!IsPlayable(pawnType)) {
        return NoPlaceIndex;
    }
    const auto c = ColourIndex(pawnType);
    // Only a captured pawn in the classic regular game starts from its yard cell: red pawn 2 gets
    // 78 there, and 14 in the other cases.
    if (IsClassicRegular() && isPawnKilled) {
        if (!IsValidPawnId(pawnId)) {
            Debug::LogError("BoardIndexProvider.GetStartIndex: pawn id " + std::to_string(pawnId) +
                            " out of range, using the start cell");
            return PawnStartIndex[c];
        }
        return PawnBaseIndex_classic[c][static_cast<std::size_t>(pawnId)];
    }
    return PawnStartIndex[c];
}

int BoardIndexProvider::GetNextIndex(int currentIndex, PawnType pawnType) {
    if (!IsPlayable(pawnType)) {
        return NoPlaceIndex;
    }
    const auto c = ColourIndex(pawnType);
    if (currentIndex == PawnBaseIndex) {
        return PawnStartIndex[c];
    }
    if (currentIndex == PawnGoalPathEndIndex[c]) {
        return PawnGoalIndex;
    }
    // Must be tested before the ring's wrap. Blue leaves the ring at 51, which is also the last
    // ring cell, so with the order swapped blue would go to 0 instead of into its lane at 52. The
    // other colours do wrap there; red goes 51, 0 and on to 12, then 57.
    if (currentIndex == PawnOuterPathExitIndex[c]) {
        return PawnGoalPathStartIndex[c];
    }
    if (currentIndex == RingCellCount - 1) {
        return 0;
    }
    // From the goal, -2, this gives -1, which equals NoPlaceIndex, so ForwardWalk() stops instead
    // of walking on.
    return currentIndex + 1;
}

int BoardIndexProvider::GetPreviousIndex(int currentIndex, PawnType pawnType, int pawnId) {
    if (!IsPlayable(pawnType)) {
        return NoPlaceIndex;
    }
    const auto c = ColourIndex(pawnType);
    // Going back from the start cell leads into the pawn's own yard cell, not to the ring cell
    // before it: red pawn 0 goes from 14 to 76.
    if (currentIndex == PawnStartIndex[c]) {
        if (!IsValidPawnId(pawnId)) {
            Debug::LogError("BoardIndexProvider.GetPreviousIndex: pawn id " + std::to_string(pawnId) +
                            " out of range");
            return NoPlaceIndex;
        }
        return PawnBaseIndex_classic[c][static_cast<std::size_t>(pawnId)];
    }
    if (currentIndex == 0) {
        return RingCellCount - 1;
    }
    return currentIndex - 1;
}

// Projects the position onto the axis that points down the local player's screen. For blue, y =
// -1.5 gives 150 and y = 0.25 gives -25, so the first is drawn in front. Scaling by 100 before the
// cast keeps differences of hundredths that truncation would lose. A colour outside the four gives
// 0.
int BoardIndexProvider::GetSortingLayerOrderPosition(const Vector3& position, PawnType selfPawnType) {
    float dx = 0.0f;
    float dy = 0.0f;
    switch (selfPawnType) {
        case PawnType::blue:
            dy = -1.0f;
            break;
        case PawnType::red:
            dx = -1.0f;
            break;
        case PawnType::green:
            dy = 1.0f;
            break;
        case PawnType::yellow:
            dx = 1.0f;
            break;
        default:
            break;
    }
    return static_cast<int>((dx * position.x + dy * position.y) * 100.0f);
}

Engine::Color BoardIndexProvider::GetColor(PawnType pawnType) {
    switch (pawnType) {
        case PawnType::blue:
            return Engine::Color::FromBytes(0, 140, 219);
        case PawnType::red:
            return Engine::Color::FromBytes(211, 6, 55);
        case PawnType::green:
            return Engine::Color::FromBytes(1, 176, 60);
        case PawnType::yellow:
            return Engine::Color::FromBytes(249, 194, 2);
        default:
            return Engine::Color::white();
    }
}

int BoardIndexProvider::YardCellIndex(PawnType pawnType, int pawnId) {
    if (!IsPlayable(pawnType) || !IsValidPawnId(pawnId)) {
        return NoPlaceIndex;
    }
    return PawnBaseIndex_classic[ColourIndex(pawnType)][static_cast<std::size_t>(pawnId)];
}

int BoardIndexProvider::InputCellIndex(int currentIndex, PawnType pawnType, int pawnId) {
    return currentIndex == PawnBaseIndex ? YardCellIndex(pawnType, pawnId) : currentIndex;
}

std::vector<int> BoardIndexProvider::ForwardWalk(int currentIndex, int targetIndex, PawnType pawnType) {
    std::vector<int> cells;
    int at = currentIndex;
    while (at != targetIndex) {
        const int next = GetNextIndex(at, pawnType);
        // The size test leaves room for one last entry: with 56 cells listed the target becomes
        // the 57th, so the loop ends even if the target is never met. The goal test keeps a pawn
        // from passing through the goal to somewhere else: red from 60 to 5 yields 61, then 5.
        if (next == NoPlaceIndex || static_cast<int>(cells.size()) >= PathLength - 1 ||
            (next == PawnGoalIndex && targetIndex != PawnGoalIndex)) {
            // Off the path: the server's target is where the pawn ends.
            cells.push_back(targetIndex);
            break;
        }
        cells.push_back(next);
        at = next;
    }
    return cells;
}

std::vector<int> BoardIndexProvider::BackwardWalk(int currentIndex, int targetIndex, PawnType pawnType,
                                                  int pawnId) {
    std::vector<int> cells;
    int at = currentIndex;
    while (at != targetIndex) {
        const int previous = GetPreviousIndex(at, pawnType, pawnId);
        // Tests the cell being left, so the yard cell itself is still listed. Red pawn 0 from 16
        // to -3 yields 15, 14, 76 and then -3; without this test the walk would go on from 76 to
        // 75, a yard cell of another colour.
        const bool leftRing = at >= FirstYardCellIndex || at < 0;
        if (previous == NoPlaceIndex || leftRing || static_cast<int>(cells.size()) >= PathLength - 1) {
            cells.push_back(targetIndex);
            break;
        }
        cells.push_back(previous);
        at = previous;
    }
    return cells;
}

void BoardIndexProvider::Reset() {
    // Assigning a fresh record clears the game type as well, so IsClassicRegular() is false until
    // it is set again.
    State() = Positions{};
}

}  // namespace Korvell::Games::Ludo
