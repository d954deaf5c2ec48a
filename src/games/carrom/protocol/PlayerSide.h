#pragma once

#include <cstdint>

namespace Korvell::Games::Carrom {

// Where a seat sits around the board; a seat's `seatPos` holds one of these (no 0).
enum class PlayerSide : std::int32_t {
    Bottom = 1,
    Top = 2,
    Left = 3,
    Right = 4,
};

}  // namespace Korvell::Games::Carrom
