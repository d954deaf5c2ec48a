#pragma once

#include "games/ludo/protocol/BaseModel.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Ludo {

// Body of "db#": a client-side log line reported to the server.
struct DBLogEventData : BaseModel {
    std::string data;           // the logged text
    std::string trigger;        // label naming the kind of event
    std::int64_t sendtime = 0;  // local clock, 100-nanosecond ticks since 1 January of year 1
};

BOOST_DESCRIBE_STRUCT(DBLogEventData, (BaseModel), (data, trigger, sendtime))

}  // namespace Korvell::Games::Ludo
