#pragma once

#include "common/config/BuildEnv.h"
#include "engine/core/Component.h"

#include <optional>
#include <string>

namespace Korvell::Common::Configuration {

// What every game's environment configuration (in the game's scene) shares: the content
// version the game's build expects, its identifier, and choosing the game's build
// configuration for the environment the launcher configured. The game's part (its
// build configuration record and the statics holding the active one) is
// GameEnvConfig<BuildConfig>; a game names its class after itself (LudoEnvConfig).
// Main thread.
class GameEnvConfigBase : public Engine::Component {
  public:
    // Set in the scene (the game's section of the scene content).
    std::string identifier;
    float assetBundleVersion = 0;

    // Set at run time.
    BuildEnv activeEnv = BuildEnv::tovik;

    // Selects the game's configuration for the environment of the launcher's active
    // configuration ("No config found for env: " + name, and nothing more, when there is
    // none) and sets the game's build tag: "" in prod, else "{common}_V{version}" or
    // "{common}_{identifier}_V{version}" (the version in its shortest form). With logs
    // disabled the log level becomes None.
    void SetConfig(bool isLogsEnabled);

    // Fills the scene-set fields from the game's section of the scene content; false
    // (fields kept) when the section is missing or malformed.
    bool LoadSceneContent(std::string* error = nullptr);

    const std::string& sectionName() const { return section_; }

  protected:
    // `section`: the game's section of the scene content ("ludo"). `envWithoutCommon`:
    // the environment served when the launcher configured none (nothing: log and stop).
    explicit GameEnvConfigBase(std::string section, std::optional<BuildEnv> envWithoutCommon = std::nullopt);

    // The game's part: read its section, pick its configuration for `env` (false when
    // none serves it), clear the active one, keep the build tag.
    virtual bool ReadSection(std::string* error) = 0;
    virtual bool SelectConfig(BuildEnv env) = 0;
    virtual void ClearActiveConfig() = 0;
    virtual void SetIdentifier(std::string value) = 0;
    // After a configuration was selected and the build tag set, before the log switch
    // (Pool: its build clock).
    virtual void OnConfigSet(bool isLogsEnabled) { static_cast<void>(isLogsEnabled); }

  private:
    std::string section_;
    std::optional<BuildEnv> envWithoutCommon_;
};

}  // namespace Korvell::Common::Configuration
