#pragma once

#include "common/config/GameEnvConfig.h"
#include "games/ludo/launcher/LudoBuildConfig.h"

namespace Korvell::Games::Ludo {

// Ludo's environment configuration in the game scene: the content version this build
// expects and the server addresses per environment (LudoBuildConfig), from the "ludo"
// section of the scene content. `activeConfig` is the one in use; the check-in and
// reconnection answers replace its socketURL and awsalbcookie. `isProdEnv()` tells the
// table screen whether to show the build tag. Main thread.
class LudoEnvConfig : public Common::Configuration::GameEnvConfig<LudoBuildConfig> {
  public:
    static constexpr const char* Section = "ludo";
    LudoEnvConfig() : GameEnvConfig(Section) {}
};

}  // namespace Korvell::Games::Ludo
