#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Common {

struct PracticeData {
    std::string appId;
    bool isPracticeCompleted = true;
    std::string poolId;
    std::string game_name;
    std::string game_type;  // Ludo leaves it empty; Pool sends gameTypePlatform
};

BOOST_DESCRIBE_STRUCT(PracticeData, (), (appId, isPracticeCompleted, poolId, game_name, game_type))

}  // namespace Korvell::Common
