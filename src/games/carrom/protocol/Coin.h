#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

#include "games/carrom/protocol/CoinVector2.h"

namespace Korvell::Games::Carrom {

// One coin's state on the wire (turn results, reconnection answers, "submitTurn").
struct Coin {
    std::int32_t id = 0;     // the coin's place in the board's coin list
    std::string color;       // its CoinType's name: "White", "Black" or "Red"
    CoinVector2 pos;         // board position
    bool isPocketed = false;
};

BOOST_DESCRIBE_STRUCT(Coin, (), (id, color, pos, isPocketed))

}  // namespace Korvell::Games::Carrom
