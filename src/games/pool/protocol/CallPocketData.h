#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/pool/protocol/BaseModel.h"

namespace Korvell::Games::Pool {

// Body of "callPocket#" and of the server's "pocketCalled": the pocket called for the eight.
struct CallPocketData : BaseModel {
    std::int32_t pocketId = 0;
};

BOOST_DESCRIBE_STRUCT(CallPocketData, (BaseModel), (pocketId))

}  // namespace Korvell::Games::Pool
