#pragma once

#include <boost/describe/class.hpp>

#include "games/carrom/protocol/CoinVector2.h"

namespace Korvell::Games::Carrom {

// The striker's state on the wire.
struct Striker {
    CoinVector2 pos;  // board position
    bool isPocketed = false;
};

BOOST_DESCRIBE_STRUCT(Striker, (), (pos, isPocketed))

}  // namespace Korvell::Games::Carrom
