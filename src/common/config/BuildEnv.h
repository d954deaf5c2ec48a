#pragma once

#include "common/json/EnumText.h"

#include <boost/describe/enum.hpp>

#include <optional>
#include <string_view>

namespace Korvell::Common::Configuration {

// Environment of a build configuration. The host names it in `parentapp_environment`
// by the member's name; tovik is the development environment in which nothing is
// delivered to a host (records are only logged).
enum class BuildEnv : int { tovik = 0, dev = 1, qa = 2, qa2 = 3, prod = 4, dr = 5 };
BOOST_DESCRIBE_ENUM(BuildEnv, tovik, dev, qa, qa2, prod, dr)

// The member's name ("tovik", "dev", ...); "" for a value outside the enumeration.
std::string_view BuildEnvName(BuildEnv env) noexcept;

// The member whose name equals `name`, ignoring letter case ("QA2" is qa2).
std::optional<BuildEnv> ParseBuildEnv(std::string_view name) noexcept;

}  // namespace Korvell::Common::Configuration

// In the scene content an environment is written by its name ("dev").
template <>
struct Korvell::Common::Json::EnumText<Korvell::Common::Configuration::BuildEnv> {
    static std::string_view ToText(Korvell::Common::Configuration::BuildEnv env) {
        return Korvell::Common::Configuration::BuildEnvName(env);
    }
    static std::optional<Korvell::Common::Configuration::BuildEnv> FromText(std::string_view text) {
        return Korvell::Common::Configuration::ParseBuildEnv(text);
    }
};
