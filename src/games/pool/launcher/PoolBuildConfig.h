#pragma once

#include <boost/describe/class.hpp>

#include <string>

#include "common/config/BuildEnv.h"

namespace Korvell::Games::Pool {

// Pool's build configuration for one environment: where the REST service and the game
// server live. `socketURL` is replaced at run time by the check-in and reconnection
// answers.
struct PoolBuildConfig {
    Common::Configuration::BuildEnv env = Common::Configuration::BuildEnv::tovik;
    std::string apiURL;
    std::string socketURL;
};

BOOST_DESCRIBE_STRUCT(PoolBuildConfig, (), (env, apiURL, socketURL))

}  // namespace Korvell::Games::Pool
