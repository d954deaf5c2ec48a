#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Korvell::Games::Carrom {

// One seat at the table, as "seats" and "rcona" list them.
struct Seat {
    std::string playerName;
    std::string profilePic;
    std::int32_t seatPos = 0;  // a PlayerSide value
};

BOOST_DESCRIBE_STRUCT(Seat, (), (playerName, profilePic, seatPos))

}  // namespace Korvell::Games::Carrom
