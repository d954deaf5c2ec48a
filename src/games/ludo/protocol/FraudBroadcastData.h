#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// Body of "fraud".
struct FraudBroadcastData {
    std::string code;
    std::string message;
};

BOOST_DESCRIBE_STRUCT(FraudBroadcastData, (), (code, message))

}  // namespace Korvell::Games::Ludo
