#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvell::Games::Pool {

// Body of "stime": the start countdown in seconds.
struct STimeBroadcastData {
    float startTime = 0;
};

BOOST_DESCRIBE_STRUCT(STimeBroadcastData, (), (startTime))

}  // namespace Korvell::Games::Pool
