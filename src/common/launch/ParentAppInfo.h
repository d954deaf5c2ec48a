/*
 * Carries three strings in a plain struct whose members Boost.Describe exposes by name to generic
 * code.
 */
#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Common {

struct ParentAppInfo {
    std::string channel;
    std::string parentAppEnvironment;
    std::string parentAppVersionNumber;
};

BOOST_DESCRIBE_STRUCT(ParentAppInfo, (), (channel, parentAppEnvironment, parentAppVersionNumber))

}  // namespace Korvell::Common
