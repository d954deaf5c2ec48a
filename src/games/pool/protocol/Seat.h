#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Pool {

// One seat of the table as the server lists it.
struct Seat {
    std::string playerName;
    std::string profilePic;
};

BOOST_DESCRIBE_STRUCT(Seat, (), (playerName, profilePic))

}  // namespace Korvell::Games::Pool
