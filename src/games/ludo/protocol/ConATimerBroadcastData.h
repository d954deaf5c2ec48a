#pragma once

#include <boost/describe/class.hpp>

namespace Korvell::Games::Ludo {

// A connect-ack countdown update.
struct ConATimerBroadcastData {
    float counter = 0;  // seconds
};

BOOST_DESCRIBE_STRUCT(ConATimerBroadcastData, (), (counter))

}  // namespace Korvell::Games::Ludo
