#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/pool/protocol/Ball.h"
#include "games/pool/protocol/BaseModel.h"

namespace Korvell::Games::Pool {

// Body of "sync#" and of the relayed "synced": every ball at one physics step of a shot
// (the balls in play in list order, then the cue ball). turnId is the struck turn
// (written once, as the BaseModel's).
struct SyncEventData : BaseModel {
    std::vector<Ball> balls;
    std::int32_t step = 0;
};

BOOST_DESCRIBE_STRUCT(SyncEventData, (BaseModel), (balls, step))

}  // namespace Korvell::Games::Pool
