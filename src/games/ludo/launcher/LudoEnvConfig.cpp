/*
 * Loads the "ludo" section of the scene content and picks from it the configuration matching the
 * environment that the common configuration has already chosen. LoadSceneContent has to run before
 * SetConfig, which searches the loaded list, and the common configuration must be active by then
 * as well. The chosen entry and the identifier are static, so they are shared by the whole
 * program, while the loaded list belongs to the object.
 */
#include "games/ludo/launcher/LudoEnvConfig.h"

#include "common/config/EnvironmentConfig.h"
#include "common/config/SceneContent.h"
#include "common/debugger/Debug.h"
#include "common/json/JsonRecord.h"
#include "common/json/NumberText.h"

#include <boost/describe/class.hpp>

namespace Korvell::Games::Ludo {
namespace {

using Common::Configuration::BuildEnv;
using Common::Debugger::Debug;

// The "ludo" section of the scene content, as written in the file.
struct LudoEnvSection {
    std::string identifier;
    float assetBundleVersion = 0;
    std::vector<LudoBuildConfig> configs;
};
// Describes just the keys needed here; the launcher reads its shadow channels from the same
// section through a struct of its own.
BOOST_DESCRIBE_STRUCT(LudoEnvSection, (), (identifier, assetBundleVersion, configs))

}  // namespace

std::optional<LudoBuildConfig> LudoEnvConfig::activeConfig;
std::string LudoEnvConfig::Identifier;

void LudoEnvConfig::SetConfig(bool isLogsEnabled) {
    // Dropped first, so a failed selection leaves no configuration from an earlier launch in use.
    activeConfig.reset();
    const auto& common = Common::Configuration::EnvironmentConfig::ActiveConfig;
    if (!common) {
        // The launcher found no configuration for the host's environment.
        Debug::LogError("No config found for env: ");
        return;
    }
    activeEnv = common->env;
    for (const LudoBuildConfig& config : configs) {
        if (config.env == activeEnv) {
            // This is a copy, so replacing its socketURL or cookie at run time leaves the loaded
            // list as it was. The first matching entry wins if an environment is listed twice.
            activeConfig = config;
            break;
        }
    }
    const std::string envName(Common::Configuration::BuildEnvName(activeEnv));
    if (!activeConfig) {
        Debug::LogError("No config found for env: " + envName);
        return;
    }
    if (activeEnv == BuildEnv::prod) {
        Identifier.clear();
    } else {
        const std::string version = Common::Json::NumberText::FormatFloat(assetBundleVersion);
        const std::string& base = Common::Configuration::EnvironmentConfig::Identifier;
        // With base "app", identifier "x" and version text "3" this gives "app_x_V3"; with an
        // empty identifier it gives "app_V3". Production uses an empty text instead.
        Identifier = identifier.empty() ? base + "_V" + version : base + "_" + identifier + "_V" + version;
    }
    // Comes last, so the errors above are logged before this call can silence the log. Passing
    // true leaves the level as it stands and does not raise it.
    if (!isLogsEnabled) {
        Debug::SetLogLevel(Common::Debugger::LogLevel::None);
    }
}

bool LudoEnvConfig::isProdEnv() {
    // Reads the selected configuration, not activeEnv, so the answer is false while none is
    // selected.
    return activeConfig.has_value() && activeConfig->env == BuildEnv::prod;
}

bool LudoEnvConfig::LoadSceneContent(std::string* error) {
    const std::optional<std::string> text = Common::Configuration::SceneContent::SectionText("ludo");
    if (!text) {
        if (error != nullptr) {
            *error = "the scene content has no \"ludo\" section";
        }
        return false;
    }
    std::string readError;
    const std::optional<LudoEnvSection> section = Common::Json::Read<LudoEnvSection>(*text, &readError);
    if (!section) {
        if (error != nullptr) {
            *error = "ludo: " + readError;
        }
        return false;
    }
    // Assigned only after the whole section has been read, so a failed load keeps the earlier
    // values.
    identifier = section->identifier;
    assetBundleVersion = section->assetBundleVersion;
    configs = section->configs;
    return true;
}

void LudoEnvConfig::ResetActive() {
    activeConfig.reset();
    Identifier.clear();
}

}  // namespace Korvell::Games::Ludo
