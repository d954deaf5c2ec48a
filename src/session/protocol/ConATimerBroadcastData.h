#pragma once

#include <boost/describe/class.hpp>

namespace Korvell::Session {

// A connect-ack countdown update: the seconds left before an unfilled table is cancelled.
struct ConATimerBroadcastData {
    float counter = 0;  // seconds
};

BOOST_DESCRIBE_STRUCT(ConATimerBroadcastData, (), (counter))

}  // namespace Korvell::Session
