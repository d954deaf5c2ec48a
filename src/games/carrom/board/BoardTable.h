#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/carrom/protocol/CoinType.h"

namespace Korvell::Games::Carrom {

struct BoardSeat {
    std::string playerName;
    std::int32_t seatPos = 0;  // a PlayerSide value
};

// What the board and the striker read of the Carrom table; the game manager passes a copy
// of the live table with every call that takes one.
struct BoardTable {
    std::string gameType;       // "classic_regular", "freestyle_regular", ...
    std::int32_t turnId = 0;
    std::string activePlayer;
    std::string localPlayerName;
    CoinType assignedCoinType = CoinType::White;  // the local player's coins
    std::vector<BoardSeat> seats;
};

}  // namespace Korvell::Games::Carrom
