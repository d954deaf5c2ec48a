/*
 * Converts between environments and their names by walking the enumerators described for BuildEnv,
 * so a member added to that description works in both directions without a change here.
 */
#include "common/config/BuildEnv.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include "common/extensions/StringExtensions.h"

#include <cctype>

namespace Korvell::Common::Configuration {

namespace {}  // namespace

std::string_view BuildEnvName(BuildEnv env) noexcept {
    std::string_view name;
    // The name stays empty unless an enumerator matches; it views the description's static text,
    // so it outlives this call.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<BuildEnv>>([&](auto e) {
        if (e.value == env) {
            name = e.name;
        }
    });
    return name;
}

std::optional<BuildEnv> ParseBuildEnv(std::string_view name) noexcept {
    std::optional<BuildEnv> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<BuildEnv>>([&](auto e) {
        // mp_for_each cannot stop early, so the found check keeps the first match.
        if (!found && Korvell::Common::StringExtensions::IsEqualsIgnoreCase(name, e.name)) {
            found = e.value;
        }
    });
    return found;
}

}  // namespace Korvell::Common::Configuration
