/*
 * Holds the payload of a content-package error as text, with its members described for reflection
 * by name.
 */
#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Common {

struct ContentPackageErrorData {
    std::string appId;
    std::string poolId;
    std::string game_name;
    std::string message;
};

BOOST_DESCRIBE_STRUCT(ContentPackageErrorData, (), (appId, poolId, game_name, message))

}  // namespace Korvell::Common
