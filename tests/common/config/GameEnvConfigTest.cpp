// The shared game environment configuration, through two small games of its own: each
// reads its own section of the scene content and keeps its own active configuration and
// build tag.
#include "common/config/EnvironmentConfig.h"
#include "common/config/GameEnvConfig.h"
#include "common/config/SceneContent.h"
#include "common/launch/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"

#include <boost/describe/class.hpp>

#include <gtest/gtest.h>

namespace Korvell::Common::Configuration {
namespace {

// Each game has its own struct even though the fields match. GameEnvConfig is a template over this
// type, and a template's static members exist once per argument, so a shared struct would make
// both games share one activeConfig. The describe macro exposes the field names, which match the
// keys in the JSON.
struct AlphaBuildConfig {
    BuildEnv env = BuildEnv::tovik;
    std::string socketURL;
};
BOOST_DESCRIBE_STRUCT(AlphaBuildConfig, (), (env, socketURL))
struct BetaBuildConfig {
    BuildEnv env = BuildEnv::tovik;
    std::string socketURL;
};
BOOST_DESCRIBE_STRUCT(BetaBuildConfig, (), (env, socketURL))

class AlphaEnvConfig : public GameEnvConfig<AlphaBuildConfig> {
  public:
    // The name picks the section of the scene content to read. With no second argument, alpha has
    // no environment to fall back on.
    AlphaEnvConfig() : GameEnvConfig("alpha") {}
};
// Beta serves tovik when the launcher configured no environment.
class BetaEnvConfig : public GameEnvConfig<BetaBuildConfig> {
  public:
    BetaEnvConfig() : GameEnvConfig("beta", BuildEnv::tovik) {}
};

// Both games serve dev, while prod belongs to alpha alone and tovik to beta alone, so a test can
// pick an environment served by both, by one or by neither. The versions 2 and 1.5 show how whole
// and fractional numbers appear in the build tag.
constexpr const char* kContent =
    R"({"launcher":{"configs":[]},)"
    R"("alpha":{"identifier":"","assetBundleVersion":2,"configs":[{"env":"dev","socketURL":"ws://a/dev"},)"
    R"({"env":"prod","socketURL":"ws://a/prod"}]},)"
    R"("beta":{"identifier":"HD","assetBundleVersion":1.5,"configs":[{"env":"dev","socketURL":"ws://b/dev"},)"
    R"({"env":"tovik","socketURL":"ws://b/tovik"}]}})";

// Puts both games on one object and plays the launcher's part through Common. The launcher's
// choice, the two games' choices and the scene content are all static, so TearDown resets the four
// of them separately.
class GameEnvConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Engine::Instance().Reset();
        Engine::Platform::UseTestDoubles();
        std::string error;
        // Has to come before the LoadSceneContent calls, which read their sections from this text.
        ASSERT_TRUE(SceneContent::LoadText(kContent, &error)) << error;
        Engine::GameObject* root = Engine::GameObject::Create("Game");
        alpha = root->AddComponent<AlphaEnvConfig>();
        beta = root->AddComponent<BetaEnvConfig>();
        ASSERT_TRUE(alpha->LoadSceneContent(&error)) << error;
        ASSERT_TRUE(beta->LoadSceneContent(&error)) << error;
        Common(BuildEnv::dev);
    }
    void TearDown() override {
        EnvironmentConfig::ResetActive();
        AlphaEnvConfig::ResetActive();
        BetaEnvConfig::ResetActive();
        SceneContent::UseDefault();
        Engine::Engine::Instance().Reset();
    }
    // Writes the launcher's result directly into its static members without running SetConfig
    // there; nullopt stands for a launcher that chose nothing. The identifier stays K_play_dev for
    // every environment, so an empty tag under prod must come from the game's own handling.
    static void Common(std::optional<BuildEnv> env) {
        EnvironmentConfig::ActiveConfig.reset();
        if (env) {
            EnvironmentConfig::ActiveConfig = BuildConfig{*env};
        }
        EnvironmentConfig::Identifier = "K_play_dev";
    }

    Testing::LogCapture log;
    AlphaEnvConfig* alpha = nullptr;
    BetaEnvConfig* beta = nullptr;
};

TEST_F(GameEnvConfigTest, EachGameReadsItsOwnSectionAndKeepsItsOwnActiveConfiguration) {
    EXPECT_EQ(alpha->assetBundleVersion, 2.0f);
    EXPECT_EQ(beta->identifier, "HD");
    alpha->SetConfig(true);
    beta->SetConfig(true);
    ASSERT_TRUE(AlphaEnvConfig::activeConfig);
    ASSERT_TRUE(BetaEnvConfig::activeConfig);
    EXPECT_EQ(AlphaEnvConfig::activeConfig->socketURL, "ws://a/dev");
    EXPECT_EQ(BetaEnvConfig::activeConfig->socketURL, "ws://b/dev");
    // The tag is the launcher's identifier, then the section's own identifier if it has one, then
    // V and the version. Beta's HD gives K_play_dev_HD_V1.5, and alpha goes straight to V2,
    // without a trailing .0.
    EXPECT_EQ(AlphaEnvConfig::Identifier, "K_play_dev_V2");
    EXPECT_EQ(BetaEnvConfig::Identifier, "K_play_dev_HD_V1.5");

    AlphaEnvConfig::ResetActive();
    EXPECT_FALSE(AlphaEnvConfig::activeConfig);
    EXPECT_TRUE(BetaEnvConfig::activeConfig) << "one game's reset cleared another's";
}

TEST_F(GameEnvConfigTest, TheLaunchersEnvironmentDecidesAndAGameMayServeOneWithoutIt) {
    struct Case {
        const char* name;
        std::optional<BuildEnv> common;
        const char* alphaSocket;  // nullptr: no active configuration
        const char* betaSocket;
        const char* logged;
    };
    // Under prod beta has no entry and logs the miss. With no launcher choice beta falls back to
    // tovik while alpha gets nothing. Under qa neither is served: beta's fallback covers a missing
    // choice, not a named environment it lacks.
    const Case cases[] = {
        {"prod", BuildEnv::prod, "ws://a/prod", nullptr, "No config found for env: prod"},
        {"no common configuration", std::nullopt, nullptr, "ws://b/tovik", "No config found for env: "},
        {"not served", BuildEnv::qa, nullptr, nullptr, "No config found for env: qa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Common(c.common);
        // Nothing is reset between cases, so a failed choice must also clear the previous one.
        // Alpha enters the second case holding prod and has to leave it empty.
        alpha->SetConfig(true);
        beta->SetConfig(true);
        EXPECT_EQ(AlphaEnvConfig::activeConfig.has_value(), c.alphaSocket != nullptr);
        EXPECT_EQ(BetaEnvConfig::activeConfig.has_value(), c.betaSocket != nullptr);
        if (c.alphaSocket != nullptr) {
            EXPECT_EQ(AlphaEnvConfig::activeConfig->socketURL, c.alphaSocket);
        }
        if (c.betaSocket != nullptr) {
            EXPECT_EQ(BetaEnvConfig::activeConfig->socketURL, c.betaSocket);
        }
        EXPECT_TRUE(log.Contains(c.logged));
    }
    Common(BuildEnv::prod);
    alpha->SetConfig(true);
    EXPECT_EQ(AlphaEnvConfig::Identifier, "");
    EXPECT_TRUE(AlphaEnvConfig::isProdEnv());
    // Beta was left without an active configuration by the last case, and that counts as not being
    // prod.
    EXPECT_FALSE(BetaEnvConfig::isProdEnv());
}

TEST_F(GameEnvConfigTest, LogsDisabledSilenceTheLogOnceAConfigurationIsChosen) {
    // SetUp chose dev, which alpha serves, so the lookup succeeds before the level drops to None.
    alpha->SetConfig(false);
    EXPECT_EQ(Debugger::Debug::GetLogLevel(), Debugger::LogLevel::None);
}

TEST_F(GameEnvConfigTest, AMissingOrMalformedSectionIsRefusedWithItsName) {
    std::string error;
    // The text itself loads, since its one section is an object. The fault shows up later, when
    // alpha reads an environment name that does not exist, and beta's section is absent
    // altogether.
    ASSERT_TRUE(SceneContent::LoadText(R"({"alpha":{"configs":[{"env":"nowhere"}]}})", &error)) << error;
    EXPECT_FALSE(alpha->LoadSceneContent(&error));
    // rfind with position 0 matches at the very start or not at all, so this is a prefix check.
    EXPECT_EQ(error.rfind("alpha: ", 0), 0u) << error;
    EXPECT_EQ(AlphaEnvConfig::activeConfig, std::nullopt);
    // The two entries are dev and prod from SetUp, so a section has to be parsed in full before
    // any field is replaced.
    EXPECT_EQ(alpha->configs.size(), 2u) << "a refused section replaced the fields";
    EXPECT_FALSE(beta->LoadSceneContent(&error));
    EXPECT_EQ(error, "the scene content has no \"beta\" section");
}

}  // namespace
}  // namespace Korvell::Common::Configuration
