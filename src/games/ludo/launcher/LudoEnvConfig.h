#pragma once

#include "common/config/BuildEnv.h"
#include "engine/core/Component.h"
#include "games/ludo/launcher/LudoBuildConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvell::Games::Ludo {

// Ludo's environment configuration in the game scene: the content version this build
// expects and the server addresses per environment. The scene-set fields come from
// the "ludo" section of the scene content. Main thread.
class LudoEnvConfig : public Engine::Component {
  public:
    // Set in the scene.
    std::string identifier;
    float assetBundleVersion = 0;
    std::vector<LudoBuildConfig> configs;

    // Set at run time.
    Common::Configuration::BuildEnv activeEnv = Common::Configuration::BuildEnv::tovik;
    // The active configuration; check-in and reconnection answers replace its
    // socketURL and awsalbcookie. Empty when no entry serves the environment.
    static std::optional<LudoBuildConfig> activeConfig;
    static std::string Identifier;

    // Selects the configuration of the launcher's environment and sets the build tag:
    // "" in prod, else "{common}_V{version}" or "{common}_{identifier}_V{version}".
    void SetConfig(bool isLogsEnabled);

    // True when the active configuration is the prod environment.
    static bool isProdEnv();

    // Fills the scene-set fields from the "ludo" section of the scene content.
    bool LoadSceneContent(std::string* error = nullptr);

    static void ResetActive();
};

}  // namespace Korvell::Games::Ludo
