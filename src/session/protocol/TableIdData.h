#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Session {

// The one field read from a body to tell which table it is for.
struct TableIdData {
    std::string gameId;
};

BOOST_DESCRIBE_STRUCT(TableIdData, (), (gameId))

}  // namespace Korvell::Session
