#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Session {

// Body of "fraud": the server found this table played unfairly.
struct FraudBroadcastData {
    std::string code;
    std::string message;
};

BOOST_DESCRIBE_STRUCT(FraudBroadcastData, (), (code, message))

}  // namespace Korvell::Session
