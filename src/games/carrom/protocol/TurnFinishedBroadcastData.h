#pragma once

#include <boost/describe/class.hpp>

#include <vector>

#include "games/carrom/protocol/Coin.h"
#include "games/carrom/protocol/Score.h"
#include "games/carrom/protocol/Striker.h"

namespace Korvell::Games::Carrom {

// Body of "turnfinished": the server's layout and scores after a strike.
struct TurnFinishedBroadcastData {
    std::vector<Score> scores;
    Striker striker;
    std::vector<Coin> coins;
};

BOOST_DESCRIBE_STRUCT(TurnFinishedBroadcastData, (), (scores, striker, coins))

}  // namespace Korvell::Games::Carrom
