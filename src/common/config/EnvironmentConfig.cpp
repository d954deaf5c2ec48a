/*
 * Loads the launcher's settings from the scene content and turns the host's environment name into
 * the active build configuration, identifier and log level. LoadSceneContent fills the instance
 * fields; SetConfig then searches them and publishes its choice through the statics ActiveConfig
 * and Identifier, which all instances share. Content must therefore be loaded before SetConfig,
 * which otherwise searches whatever list the instance already holds.
 */
#include "common/config/EnvironmentConfig.h"

#include "common/config/SceneSection.h"
#include "common/extensions/StringExtensions.h"
#include "engine/core/Logger.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

#include <cctype>

namespace Korvell::Common::Configuration {
namespace {

using Debugger::Debug;
using Debugger::LogLevel;

// The "launcher" section of the scene content, as written in the file.
struct LauncherSection {
    std::string identifier;
    std::string debugLogLevel = "All";
    std::vector<BuildConfig> configs;
};
BOOST_DESCRIBE_STRUCT(LauncherSection, (), (identifier, debugLogLevel, configs))

}  // namespace

std::optional<BuildConfig> EnvironmentConfig::ActiveConfig;
std::string EnvironmentConfig::Identifier;

void EnvironmentConfig::Start() {
    // This shows the instance's own identifier, not the static one, so running it after SetConfig
    // would replace the build identifier on the label.
    if (identifierText != nullptr) {
        identifierText->text = identifier;
    }
}

void EnvironmentConfig::SetConfig(std::string_view env, std::string_view channel_name, bool isLogsEnabled) {
    // Cleared first so that a failed lookup cannot leave the previous launch's configuration
    // active; the early return below leaves the identifier, label, level and activeEnv as they
    // were.
    ActiveConfig.reset();
    for (const BuildConfig& config : configs) {
        if (Korvell::Common::StringExtensions::IsEqualsIgnoreCase(BuildEnvName(config.env), env)) {
            ActiveConfig = config;
            break;
        }
    }
    if (!ActiveConfig) {
        Debug::LogError("No config found for env: " + std::string(env));
        return;
    }
    if (ActiveConfig->env == BuildEnv::prod) {
        Identifier.clear();
    } else {
        // With identifier "app", channel "web" and env "QA" this gives "app_web_QA", even though
        // the matched member is named qa.
        Identifier = identifier + "_" + std::string(channel_name) + "_" + std::string(env);
    }
    if (identifierText != nullptr) {
        identifierText->text = Identifier;
    }
    if (!isLogsEnabled) {
        // Overwriting the field makes the shared SetLogLevel call below apply None instead of the
        // loaded level.
        debugLogLevel = LogLevel::None;
        Engine::Logger::SetEnabled(false);
        Debug::SetEngineLogEnabled(false);
    }
    Debug::SetLogLevel(debugLogLevel);
    activeEnv = std::string(env);
}

bool EnvironmentConfig::LoadSceneContent(std::string* error) {
    const std::optional<LauncherSection> section = ReadSceneSection<LauncherSection>("launcher", error);
    if (!section) {
        return false;
    }
    // The level is checked before any field is assigned, so an unknown name leaves the earlier
    // settings whole.
    const std::optional<LogLevel> level = ParseLogLevel(section->debugLogLevel);
    if (!level) {
        if (error != nullptr) {
            *error = "launcher.debugLogLevel: unknown level \"" + section->debugLogLevel + "\"";
        }
        return false;
    }
    identifier = section->identifier;
    debugLogLevel = *level;
    configs = section->configs;
    return true;
}

std::optional<LogLevel> EnvironmentConfig::ParseLogLevel(std::string_view name) {
    static constexpr std::pair<std::string_view, LogLevel> kLevels[] = {{"None", LogLevel::None},
                                                                        {"Log", LogLevel::Log},
                                                                        {"Warning", LogLevel::Warning},
                                                                        {"Error", LogLevel::Error},
                                                                        {"All", LogLevel::All}};
    for (const auto& [text, level] : kLevels) {
        if (Korvell::Common::StringExtensions::IsEqualsIgnoreCase(text, name)) {
            return level;
        }
    }
    return std::nullopt;
}

void EnvironmentConfig::ResetActive() {
    // Only the statics are cleared; the loaded fields and activeEnv belong to the instance and
    // stay.
    ActiveConfig.reset();
    Identifier.clear();
}

}  // namespace Korvell::Common::Configuration
