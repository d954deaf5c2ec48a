/*
 * Computes board positions from blue's quarter alone: an offset in cells is looked up or derived
 * for blue, turned clockwise once per colour number, then scaled to world units. CellPosition
 * splits an index into ring, lane and yard ranges and hands yard cells to YardPlace, so both give
 * the same point. Invalid colours, pawns or indices give the zero vector or an empty list.
 */
#include "games/ludo/board/LudoBoardLayout.h"

#include "games/ludo/board/BoardIndexProvider.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::Vector3;

// Blue's quarter of the ring, in cells from the board centre, k = 0..12.
Vector3 BlueRingOffset(int k) {
    // Neighbouring quarters must join up: k = 12 ends at (−7, 0), and cell 13, this corner turned
    // once, lands next to it at (−7, 1).
    if (k == 0) {
        return {-1, -7, 0};
    }
    if (k <= 5) {
        return {-1, static_cast<float>(-7 + k), 0};  // up the left column of the bottom arm
    }
    if (k <= 11) {
        return {static_cast<float>(-2 - (k - 6)), -1, 0};  // out along the lower row of the left arm
    }
    return {-7, 0, 0};  // the middle of the left arm's outer edge
}

// Indexed by pawn number: 0 and 1 are the upper pair, 2 and 3 the lower, evenly spaced about
// YardCentre's (−4.5, −4.5).
constexpr std::array<Vector3, 4> kBlueYardOffsets = {
    {{-5.5f, -3.5f, 0}, {-3.5f, -3.5f, 0}, {-5.5f, -5.5f, 0}, {-3.5f, -5.5f, 0}}};

constexpr std::array<Vector3, LudoBoardLayout::kGoalPlacesPerColour> kBlueGoalOffsets = {
    {{0, -1.0f, 0}, {-0.55f, -1.05f, 0}, {0.55f, -1.05f, 0}, {0, -0.55f, 0}}};

Vector3 ToWorld(Vector3 cells) {
    return cells * LudoBoardLayout::kCellSize;
}

}  // namespace

Vector3 LudoBoardLayout::TurnClockwise(Vector3 offset, int quarters) {
    Vector3 v = offset;
    // The double modulo brings negative counts into 0..3, so −1 becomes three clockwise turns,
    // which equals one anticlockwise.
    for (int i = 0; i < ((quarters % 4) + 4) % 4; ++i) {
        v = {v.y, -v.x, v.z};
    }
    return v;
}

Vector3 LudoBoardLayout::CellPosition(int index) {
    if (index >= 0 && index < BoardIndexProvider::RingCellCount) {
        // Cell 14 is k = 1 in quarter 1: (−1, −6) turns to (−6, 1), or (−3.48, 0.58) in world
        // units.
        return ToWorld(TurnClockwise(BlueRingOffset(index % 13), index / 13));
    }
    if (index >= BoardIndexProvider::PawnGoalPathStartIndex[0] &&
        index < BoardIndexProvider::FirstYardCellIndex) {
        const int lane = index - BoardIndexProvider::PawnGoalPathStartIndex[0];
        const int colour = lane / BoardIndexProvider::LaneCellsPerColour;
        const int j = lane % BoardIndexProvider::LaneCellsPerColour;
        return ToWorld(TurnClockwise({0, static_cast<float>(-6 + j), 0}, colour));
    }
    if (index >= BoardIndexProvider::FirstYardCellIndex && index < BoardIndexProvider::CellCount) {
        const int yard = index - BoardIndexProvider::FirstYardCellIndex;
        return YardPlace(PawnTypeFromIndex(yard / 4), yard % 4);
    }
    return Vector3::zero();
}

Vector3 LudoBoardLayout::YardPlace(PawnType pawnType, int pawnId) {
    if (!IsPlayable(pawnType) || !BoardIndexProvider::IsValidPawnId(pawnId)) {
        return Vector3::zero();
    }
    return ToWorld(
        TurnClockwise(kBlueYardOffsets[static_cast<std::size_t>(pawnId)], static_cast<int>(pawnType)));
}

Vector3 LudoBoardLayout::YardCentre(PawnType pawnType) {
    if (!IsPlayable(pawnType)) {
        return Vector3::zero();
    }
    return ToWorld(TurnClockwise({-4.5f, -4.5f, 0}, static_cast<int>(pawnType)));
}

std::vector<Vector3> LudoBoardLayout::GoalPlaces(PawnType pawnType) {
    std::vector<Vector3> places;
    if (!IsPlayable(pawnType)) {
        return places;
    }
    for (const auto& offset : kBlueGoalOffsets) {
        places.push_back(ToWorld(TurnClockwise(offset, static_cast<int>(pawnType))));
    }
    return places;
}

}  // namespace Korvell::Games::Ludo
