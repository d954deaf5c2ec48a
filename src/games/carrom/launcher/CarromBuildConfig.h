#pragma once

#include "common/config/BuildEnv.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Games::Carrom {

// Carrom's build configuration for one environment: where the REST service and the game
// server live. `socketURL` is replaced at run time by the check-in and reconnection
// answers.
struct CarromBuildConfig {
    Common::Configuration::BuildEnv env = Common::Configuration::BuildEnv::tovik;
    std::string apiURL;
    std::string socketURL;
};

BOOST_DESCRIBE_STRUCT(CarromBuildConfig, (), (env, apiURL, socketURL))

}  // namespace Korvell::Games::Carrom
