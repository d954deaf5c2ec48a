// Choosing the build configuration for the host's environment, and the per-game switches.
#include "common/config/EnvironmentConfig.h"
#include "common/config/GameConfig.h"
#include "common/launch/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Korvell::Common::Configuration {
namespace {

using Debugger::Debug;
using Debugger::LogLevel;

// Builds a launcher object by hand with four configurations and a text label. The chosen
// configuration and the identifier are static members of EnvironmentConfig, so they outlive the
// component and have to be cleared after each test.
class EnvironmentConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Engine::Instance().Reset();
        Engine::Platform::UseTestDoubles();
        Engine::GameObject* root = Engine::GameObject::Create("Launcher");
        config = root->AddComponent<EnvironmentConfig>();
        label = root->AddComponent<Engine::Text>();
        config->identifierText = label;
        config->identifier = "Korvell";
        // Differs from the All that the shipped content sets, so a test can tell which of the two
        // sources the level came from.
        config->debugLogLevel = LogLevel::Warning;
        config->configs = {{BuildEnv::tovik}, {BuildEnv::dev}, {BuildEnv::qa2}, {BuildEnv::prod}};
    }
    void TearDown() override {
        EnvironmentConfig::ResetActive();
        // The logger's switch is shared by the whole process, and the disabled-logs test leaves it
        // off.
        Engine::Logger::SetEnabled(true);
        Engine::Engine::Instance().Reset();
    }
    // A fixture member is constructed before SetUp runs, so the capture also covers what SetUp
    // logs.
    Testing::LogCapture log;
    EnvironmentConfig* config = nullptr;
    Engine::Text* label = nullptr;
};

TEST_F(EnvironmentConfigTest, EnvironmentInCapitalsSelectsTheSameConfiguration) {
    Engine::Engine::Instance().Tick(0.0f);  // scene start shows the bare identifier
    EXPECT_EQ(label->text, "Korvell");
    // The last argument says whether logs are enabled. With true, the component's debugLogLevel
    // becomes the active level, which is why Warning is expected below.
    config->SetConfig("QA2", "play", true);
    ASSERT_TRUE(EnvironmentConfig::ActiveConfig);
    EXPECT_EQ(EnvironmentConfig::ActiveConfig->env, BuildEnv::qa2);
    EXPECT_EQ(EnvironmentConfig::Identifier, "Korvell_play_QA2");  // the environment as the host wrote it
    EXPECT_EQ(label->text, "Korvell_play_QA2");
    EXPECT_EQ(config->activeEnv, "QA2");
    EXPECT_EQ(Debug::GetLogLevel(), LogLevel::Warning);
}

TEST_F(EnvironmentConfigTest, ProdLeavesTheIdentifierEmpty) {
    config->SetConfig("Prod", "play", true);
    ASSERT_TRUE(EnvironmentConfig::ActiveConfig);
    EXPECT_EQ(EnvironmentConfig::ActiveConfig->env, BuildEnv::prod);
    EXPECT_EQ(EnvironmentConfig::Identifier, "");
}

TEST_F(EnvironmentConfigTest, UnknownEnvironmentLeavesNoConfiguration) {
    // Selecting dev first means the failed lookup below has to clear an active configuration, not
    // merely find none.
    config->SetConfig("dev", "play", true);
    // The dev selection has just set the level to Warning. Raising it to All lets the
    // missing-configuration message through whichever kind it is logged as.
    Debug::SetLogLevel(LogLevel::All);
    config->SetConfig("staging", "play", true);
    EXPECT_FALSE(EnvironmentConfig::ActiveConfig);
    EXPECT_TRUE(log.Contains("No config found for env: staging"));
}

TEST_F(EnvironmentConfigTest, DisabledLogsSilenceEverything) {
    // Although dev is found and the component asks for Warning, false overrides that level and
    // switches the engine's logger off too.
    config->SetConfig("dev", "play", false);
    EXPECT_EQ(Debug::GetLogLevel(), LogLevel::None);
    EXPECT_FALSE(Engine::Logger::IsEnabled());
}

TEST_F(EnvironmentConfigTest, ShippedSceneContentFillsTheLauncherFields) {
    std::string error;
    ASSERT_TRUE(config->LoadSceneContent(&error)) << error;
    EXPECT_FALSE(config->identifier.empty());
    // Loading replaces the four entries from SetUp instead of adding to them, which would give
    // ten.
    EXPECT_EQ(config->configs.size(), 6u);
    EXPECT_EQ(config->debugLogLevel, LogLevel::All);
    EXPECT_EQ(EnvironmentConfig::ParseLogLevel("warning"), LogLevel::Warning);
    // An unknown level name gives an empty result, not a default level.
    EXPECT_FALSE(EnvironmentConfig::ParseLogLevel("verbose"));
}

TEST_F(EnvironmentConfigTest, SoundChatAndVibrationSwitchesDefaultOnAndFollowStoredValues) {
    GameConfig fresh("Ludo");
    EXPECT_TRUE(fresh.IsSoundOn());
    EXPECT_TRUE(fresh.IsChatOn());
    EXPECT_TRUE(fresh.IsVibrationOn());

    Engine::Settings::SetInt("Ludo_sound", 0);
    Engine::Settings::SetInt("Ludo_vibration", 7);  // only 1 means on
    GameConfig stored("Ludo");
    EXPECT_FALSE(stored.IsSoundOn());
    EXPECT_TRUE(stored.IsChatOn());
    EXPECT_FALSE(stored.IsVibrationOn());
    EXPECT_EQ(GameConfig::SoundKey, "Ludo_sound");  // the game name as the host wrote it

    stored.SetChatOn(false);
    stored.SetSoundOn(true);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Engine::Settings::GetInt("Ludo_chat", -1), 0);
    EXPECT_EQ(Engine::Settings::GetInt("Ludo_sound", -1), 1);
    // Keys are case-sensitive, so a lower-case spelling of the game name finds nothing.
    EXPECT_FALSE(Engine::Settings::HasKey("ludo_chat"));
}

TEST_F(EnvironmentConfigTest, ASwitchIsStoredUnderItsOwnGamesKey) {
    GameConfig ludo("Ludo");
    GameConfig pool("Pool");  // the static keys now name Pool's
    // The key must come from the object's own game name. If it were taken from the static
    // SoundKey, this 0 would land under Pool_sound, because pool was constructed last.
    ludo.SetSoundOn(false);
    EXPECT_EQ(Engine::Settings::GetInt("Ludo_sound", -1), 0);
    EXPECT_FALSE(Engine::Settings::HasKey("Pool_sound"));
    EXPECT_EQ(GameConfig::SoundKey, "Pool_sound");
}

}  // namespace
}  // namespace Korvell::Common::Configuration
