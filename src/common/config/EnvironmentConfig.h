#pragma once

#include "common/config/BuildConfig.h"
#include "common/debugger/Debug.h"
#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvell::Engine {
class Text;
}

namespace Korvell::Common::Configuration {

// The launcher scene's environment configuration: picks the build configuration that
// serves the host's environment, sets the build identifier and the log level.
// The scene-set fields come from the "launcher" section of the scene content.
// Main thread.
class EnvironmentConfig : public Engine::Component {
  public:
    // Set in the scene.
    std::string identifier;
    Debugger::LogLevel debugLogLevel = Debugger::LogLevel::All;
    std::vector<BuildConfig> configs;
    // The label that shows the identifier, if any: the bare identifier from scene
    // start, the build identifier once SetConfig has run.
    Engine::Text* identifierText = nullptr;

    // Set at run time.
    std::string activeEnv;
    static std::optional<BuildConfig> ActiveConfig;
    static std::string Identifier;

    // Selects the first configuration whose environment name equals `env` ignoring
    // case ("No config found for env: " + env when none does, leaving ActiveConfig
    // empty); sets Identifier (empty in prod, else identifier_channel_env with env as
    // written); with logs disabled sets the level to None and silences the engine log.
    void SetConfig(std::string_view env, std::string_view channel_name, bool isLogsEnabled);

    // Fills the scene-set fields from the "launcher" section of the scene content.
    // Returns false (and leaves the fields) when the section is missing or malformed.
    bool LoadSceneContent(std::string* error = nullptr);

    // A log level by its name (None, Log, Warning, Error, All; any letter case).
    static std::optional<Debugger::LogLevel> ParseLogLevel(std::string_view name);

    // Clears the run-time statics (new launch, tests).
    static void ResetActive();

  protected:
    void Start() override;
};

}  // namespace Korvell::Common::Configuration
