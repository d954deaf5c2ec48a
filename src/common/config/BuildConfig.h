#pragma once

#include "common/config/BuildEnv.h"

#include <boost/describe/class.hpp>

namespace Korvell::Common::Configuration {

// One build configuration of the launcher scene: which environment it serves.
// Each game's build configuration adds its server addresses.
struct BuildConfig {
    BuildEnv env = BuildEnv::tovik;
};

BOOST_DESCRIBE_STRUCT(BuildConfig, (), (env))

}  // namespace Korvell::Common::Configuration
