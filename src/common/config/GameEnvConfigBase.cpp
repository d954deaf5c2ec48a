/*
 * Chooses the build configuration a game runs with and derives its build tag. SetConfig takes the
 * environment from the launcher's active configuration, or else from the constructor's fallback,
 * then works through the derived class's hooks in a fixed order: clear, select, set the tag,
 * notify.
 */
#include "common/config/GameEnvConfigBase.h"

#include "common/config/EnvironmentConfig.h"
#include "common/debugger/Debug.h"
#include "common/json/NumberText.h"

namespace Korvell::Common::Configuration {

using Debugger::Debug;

GameEnvConfigBase::GameEnvConfigBase(std::string section, std::optional<BuildEnv> envWithoutCommon)
    : section_(std::move(section)), envWithoutCommon_(envWithoutCommon) {}

void GameEnvConfigBase::SetConfig(bool isLogsEnabled) {
    // Runs before either early return, so a failed call does not leave the previous selection
    // active.
    ClearActiveConfig();
    const std::optional<BuildConfig>& common = EnvironmentConfig::ActiveConfig;
    if (common) {
        activeEnv = common->env;
    } else if (envWithoutCommon_) {
        activeEnv = *envWithoutCommon_;
    } else {
        // The launcher found no configuration for the host's environment.
        Debug::LogError("No config found for env: ");
        return;
    }
    if (!SelectConfig(activeEnv)) {
        Debug::LogError("No config found for env: " + std::string(BuildEnvName(activeEnv)));
        return;
    }
    if (activeEnv == BuildEnv::prod) {
        SetIdentifier("");
    } else {
        const std::string version = Json::NumberText::FormatFloat(assetBundleVersion);
        const std::string& base = EnvironmentConfig::Identifier;
        SetIdentifier(identifier.empty() ? base + "_V" + version : base + "_" + identifier + "_V" + version);
    }
    OnConfigSet(isLogsEnabled);
    // Comes last so that OnConfigSet can still log at the level in force before this call.
    if (!isLogsEnabled) {
        Debug::SetLogLevel(Debugger::LogLevel::None);
    }
}

bool GameEnvConfigBase::LoadSceneContent(std::string* error) {
    return ReadSection(error);
}

}  // namespace Korvell::Common::Configuration
