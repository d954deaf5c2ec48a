#pragma once

#include <optional>

#include "games/carrom/launcher/CarromBuildConfig.h"

namespace Korvell::Games::Carrom {

// Carrom's active build configuration, which the session, the encoder and the REST
// calls read. The launcher selects it for the host's environment; tests and development
// hosts set it directly. Main thread.
struct CarromEnvConfig {
    static inline std::optional<CarromBuildConfig> activeConfig;
};

}  // namespace Korvell::Games::Carrom
