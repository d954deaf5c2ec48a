#pragma once

#include <string_view>

namespace Korvell::Common::Configuration {

// The scene content shipped in the repository (content/korvell-config.json), compiled
// into the build.
struct DefaultSceneContent {
    static std::string_view Text();
};

}  // namespace Korvell::Common::Configuration
