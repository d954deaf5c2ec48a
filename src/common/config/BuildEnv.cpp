#include "common/config/BuildEnv.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cctype>

namespace Korvell::Common::Configuration {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view BuildEnvName(BuildEnv env) noexcept {
    std::string_view name;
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
        if (!found && EqualsIgnoreCase(name, e.name)) {
            found = e.value;
        }
    });
    return found;
}

}  // namespace Korvell::Common::Configuration
