#pragma once

#include "common/config/GameEnvConfig.h"
#include "games/carrom/launcher/CarromBuildConfig.h"

namespace Korvell::Games::Carrom {

// Carrom's environment configuration in the game scene: the content version this build
// expects and the server addresses per environment (CarromBuildConfig), from the
// "carrom" section of the scene content. `activeConfig` is the one in use; the check-in
// and reconnection answers replace its socketURL. Main thread.
class CarromEnvConfig : public Common::Configuration::GameEnvConfig<CarromBuildConfig> {
  public:
    static constexpr const char* Section = "carrom";
    CarromEnvConfig() : GameEnvConfig(Section) {}
};

}  // namespace Korvell::Games::Carrom
