#pragma once

#include "common/config/BuildEnv.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Ludo {

// Ludo's build configuration for one environment: where the REST service, the game
// server and the issue reports live. `socketURL` and `awsalbcookie` are replaced at
// run time by the check-in and reconnection answers.
struct LudoBuildConfig {
    Common::Configuration::BuildEnv env = Common::Configuration::BuildEnv::tovik;
    std::string apiURL;
    std::string socketURL;
    std::string awsalbcookie;
    std::string reportIssueURL;
};

BOOST_DESCRIBE_STRUCT(LudoBuildConfig, (), (env, apiURL, socketURL, awsalbcookie, reportIssueURL))

}  // namespace Korvell::Games::Ludo
