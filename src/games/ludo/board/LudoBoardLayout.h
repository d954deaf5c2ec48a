#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector3.h"
#include "games/ludo/board/PawnType.h"

namespace Korvell::Games::Ludo {

// World geometry of the Ludo board: a 15 × 15 grid of square cells centred on the
// origin in the x/y plane (z = 0), blue's corner at the bottom left and travel clockwise.
// Each colour's quarter of the ring is blue's turned clockwise by 90° per colour number.
// Cell 0 is the bottom-middle arm's lower-left cell, blue starts one above it, and blue's
// lane runs up the middle column. This is the one source of the positions the board
// scene gives its cells, yard places and goal places.
class LudoBoardLayout {
  public:
    static constexpr float kCellSize = 0.58f;  // world units per grid cell
    static constexpr int kGoalPlacesPerColour = 4;

    // Centre of board cell 0..87 (ring, lanes, then yard cells colour-major); the zero
    // vector for any other index.
    static Engine::Vector3 CellPosition(int index);
    // Pawn `pawnId`'s place in the yard of `pawnType` (unrotated view).
    static Engine::Vector3 YardPlace(PawnType pawnType, int pawnId);
    static Engine::Vector3 YardCentre(PawnType pawnType);
    // The colour's goal places in the centre triangle facing its lane, G0 first.
    static std::vector<Engine::Vector3> GoalPlaces(PawnType pawnType);

    // Turns a grid offset (in cells, from the centre) clockwise by 90° `quarters` times.
    static Engine::Vector3 TurnClockwise(Engine::Vector3 offset, int quarters);
};

}  // namespace Korvell::Games::Ludo
