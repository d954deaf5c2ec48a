#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Session {

// Body of "db#": a client-side log line reported to the server, after the game's
// BaseModel fields.
template <class BaseModel>
struct DBLogEventData : BaseModel {
    std::string data;           // the logged text
    std::string trigger;        // label naming the kind of event
    std::int64_t sendtime = 0;  // local clock, 100-nanosecond ticks since 1 January of year 1

    BOOST_DESCRIBE_CLASS(DBLogEventData, (BaseModel), (data, trigger, sendtime), (), ())
};

}  // namespace Korvell::Session
