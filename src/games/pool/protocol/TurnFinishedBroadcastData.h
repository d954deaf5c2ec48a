#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/pool/protocol/Ball.h"
#include "games/pool/protocol/Score.h"

namespace Korvell::Games::Pool {

// Body of "turnfinished": the server's end state of a shot, which overrides what the devices simulated.
struct TurnFinishedBroadcastData {
    std::vector<Score> scores;
    std::vector<Ball> balls;
    Ball cueBall;
};

BOOST_DESCRIBE_STRUCT(TurnFinishedBroadcastData, (), (scores, balls, cueBall))

}  // namespace Korvell::Games::Pool
