#pragma once

#include "games/ludo/board/PawnType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Ludo {

// One pawn as the server reports it. currentIndex and targetIndex are cells of
// the board's index space; -2 means the pawn reached its goal.
struct PawnInfo {
    std::int32_t id = 0;
    std::int32_t currentIndex = 0;
    std::int32_t targetIndex = 0;
    std::int32_t score = 0;
    std::string color;  // colour name, see pawnType()
    bool isSafe = false;

    // Colour named by color: case-sensitive lower-case name, else none.
    PawnType pawnType() const noexcept { return ParsePawnType(color); }

    // The pawn has reached its goal.
    bool isReachedGoal() const noexcept { return currentIndex == kGoalIndex; }

    static constexpr std::int32_t kGoalIndex = -2;
};

BOOST_DESCRIBE_STRUCT(PawnInfo, (), (id, currentIndex, targetIndex, score, color, isSafe))

}  // namespace Korvell::Games::Ludo
