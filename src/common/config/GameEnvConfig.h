#pragma once

#include "common/config/GameEnvConfigBase.h"
#include "common/config/SceneSection.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Korvell::Common::Configuration {

// A game's environment configuration over its own build configuration record
// (`BuildConfigT`, with an `env` member): the list set in the scene and, per game, the
// active configuration and build tag as statics. A game derives its named class from it
// and passes its section name (and its further fields, if any, as its own members).
// Main thread.
template <class BuildConfigT>
class GameEnvConfig : public GameEnvConfigBase {
  public:
    // Set in the scene.
    std::vector<BuildConfigT> configs;

    // The active configuration; empty when no entry serves the environment.
    static inline std::optional<BuildConfigT> activeConfig;
    static inline std::string Identifier;

    // True when the active configuration is the prod environment.
    static bool isProdEnv() { return activeConfig.has_value() && activeConfig->env == BuildEnv::prod; }
    // Clears the run-time statics (module shutdown, tests).
    static void ResetActive() {
        activeConfig.reset();
        Identifier.clear();
    }

  protected:
    using GameEnvConfigBase::GameEnvConfigBase;

  private:
    // The game's section of the scene content, as written in the file.
    struct Section {
        std::string identifier;
        float assetBundleVersion = 0;
        std::vector<BuildConfigT> configs;
        BOOST_DESCRIBE_CLASS(Section, (), (identifier, assetBundleVersion, configs), (), ())
    };

    bool ReadSection(std::string* error) override {
        const std::optional<Section> section = ReadSceneSection<Section>(sectionName(), error);
        if (!section) {
            return false;
        }
        identifier = section->identifier;
        assetBundleVersion = section->assetBundleVersion;
        configs = section->configs;
        return true;
    }
    bool SelectConfig(BuildEnv env) override {
        for (const BuildConfigT& config : configs) {
            if (config.env == env) {
                activeConfig = config;
                return true;
            }
        }
        return false;
    }
    void ClearActiveConfig() override { activeConfig.reset(); }
    void SetIdentifier(std::string value) override { Identifier = std::move(value); }
};

}  // namespace Korvell::Common::Configuration
