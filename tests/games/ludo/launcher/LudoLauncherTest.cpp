// The Ludo scene's launch: version check, configuration, the Table and the entry it ends in.
#include "common/config/EnvironmentConfig.h"
#include "common/config/GameConfig.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/launch/Launcher.h"
#include "common/launch/LogCapture.h"
#include "common/utilities/MobileHaptics.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/HostCallback.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "games/ludo/launcher/ILudoGameEntry.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/LudoLauncher.h"
#include "games/ludo/launcher/SceneLight.h"
#include "games/ludo/launcher/Table.h"

#include <gtest/gtest.h>

#include <optional>

namespace Korvell::Games::Ludo {
namespace {

using Common::Configuration::BuildConfig;
using Common::Configuration::BuildEnv;
using Common::Configuration::EnvironmentConfig;

// Drives the launcher with JSON launch records and checks the table it builds, the game entry it
// calls and what it sends to the host. The fixture builds a small scene with an environment
// configuration, a light and a launcher, and one recording object stands in for both the real game
// and the practice game. A launch either ends in that object or stops early, with a host record on
// a version mismatch and just a log line on unreadable input. Much of the state is static, such as
// the active configurations and the waiting launch record, so the fixture sets it before each test
// and clears it afterwards.
struct RecordingEntries : ILudoGameEntry, ILudoPracticeEntry {
    std::optional<Table> game, practice;
    bool disabled = false;
    // The slot is chosen by the table's own flag, not by which of the launcher's two pointers was
    // called, since both point at this object. A filled practice slot therefore shows that the
    // table was marked as practice.
    void Initialize(const Table& table) override { (table.isPracticeTable ? practice : game) = table; }
    void Disable() override { disabled = true; }
};

// A record as a real host sends it, with overrides appended (later keys win).
std::string Record(const std::string& extra = "") {
    // The extra text must start with a comma, because it is pasted before the closing brace. The
    // player count is a string here while the other numbers are plain, so the reader has to accept
    // a quoted number as well.
    return R"({"auth_token":"tok-xyz","user_id":"u-77","player_name":"Asha","game_id":"G-1","game_type":"SPEED",)"
           R"("game_variant":"Regular","game_name":"Ludo","is_real":true,"appID":"1001","poolID":"p1",)"
           R"("poolName":"Evening","bet_amount":2,"winning_amount":7.5,"runnerup_amount":1.5,"os_version":"14",)"
           R"("device_name":"Pixel","channel_name":"play","parentapp_environment":"dev",)"
           R"("parentapp_versionnumber":"3.1","device_id":"d-1","asset_bundle_version":1.0,"player_count":"4",)"
           R"("player_state":"active","profilePic":"http://p/a.png","awsAlbCookie":"AWSALB=abc",)"
           R"("player_type":"vip","number_of_winners":2,"isLogsEnabled":true)" +
           extra + "}";
}

class LudoLauncherTest : public ::testing::Test {
  protected:
    // The engine is reset first, so the objects created below belong to a fresh scene.
    void SetUp() override {
        Engine::Engine::Instance().Reset();
        Engine::Platform::UseTestDoubles();
        Engine::HostCallback::Set([this](std::string_view json) { host.emplace_back(json); });
        EnvironmentConfig::ActiveConfig = BuildConfig{BuildEnv::dev};
        EnvironmentConfig::Identifier = "K_play_dev";
        Engine::GameObject* root = Engine::GameObject::Create("LudoLauncher");
        env = root->AddComponent<LudoEnvConfig>();
        env->assetBundleVersion = 1.0f;
        env->configs = {{BuildEnv::tovik, "http://t/", "ws://t/", "", "http://t/r/"},
                        {BuildEnv::dev, "http://d/", "ws://d/", "ck", "http://d/r/"}};
        light = Engine::GameObject::Create("Light")->AddComponent<SceneLight>();
        launcher = root->AddComponent<LudoLauncher>();
        launcher->environmentConfig = env;
        launcher->lightSource = light;
        launcher->ludoGameManager = &entries;
        launcher->ludoPracticeGameManager = &entries;
        launcher->shadow_free_channels = {"LiteChannel"};
    }
    // The host callback captures this fixture, so it has to be removed before the fixture goes
    // away. The final engine reset also runs while the recording entries, whose address the
    // launcher was given, still exist.
    void TearDown() override {
        Common::NativePlatformCommunicator::Reset();
        Engine::HostCallback::Set(nullptr);
        EnvironmentConfig::ResetActive();
        LudoEnvConfig::ResetActive();
        Common::Launcher::DATA.clear();
        Engine::Engine::Instance().Reset();
    }

    Testing::LogCapture log;
    std::vector<std::string> host;
    RecordingEntries entries;
    // These three point at components created through the engine's game objects; the fixture does
    // not delete them.
    LudoEnvConfig* env = nullptr;
    SceneLight* light = nullptr;
    LudoLauncher* launcher = nullptr;
};

// The waiting record is picked up by the scene itself, without a direct call to the launcher.
// After the start tick, 1.5 s is too early and 1.5 + 0.6 = 2.1 s is past the delay. The last check
// keeps the auth token out of the log.
TEST_F(LudoLauncherTest, SceneStartHandsTheLauncherRecordOnTwoSecondsLater) {
    Common::Launcher::DATA = Record();
    Engine::Engine::Instance().Tick(0.0f);  // Start
    EXPECT_FALSE(Engine::Platform::screen().multiTouchEnabled());
    EXPECT_EQ(Engine::Platform::screen().sleepTimeout(), Engine::SleepTimeout::NeverSleep);
    Engine::Engine::Instance().Tick(1.5f);
    EXPECT_FALSE(entries.game);
    Engine::Engine::Instance().Tick(0.6f);
    EXPECT_TRUE(entries.game);
    EXPECT_TRUE(log.Contains("LudoLauncher Start"));
    EXPECT_FALSE(log.Contains("tok-xyz"));
}

TEST_F(LudoLauncherTest, AMatchingRecordReachesTheGameManagerWithAFullTable) {
    launcher->PrepareDataAndStart(Record());
    ASSERT_TRUE(entries.game);
    EXPECT_FALSE(entries.practice);
    const Table& t = *entries.game;
    const Common::GameDefinition& d = t.gameDefinition;
    EXPECT_EQ(d.authToken, "tok-xyz");
    EXPECT_EQ(d.gameId, "G-1");
    // Type, variant and game name are lowercased, and the first two are joined with an underscore:
    // SPEED and Regular give speed_regular. Names meant for display, such as Asha and Evening,
    // keep their case.
    EXPECT_EQ(d.gameTypePlatform, "speed");
    EXPECT_EQ(d.gameVariant, "regular");
    EXPECT_EQ(d.gameType, "speed_regular");
    EXPECT_EQ(d.gameName, "ludo");
    EXPECT_EQ(d.appID, "1001");
    EXPECT_EQ(d.poolID, "p1");
    EXPECT_EQ(d.poolName, "Evening");
    EXPECT_EQ(d.betAmount, 2.0f);
    EXPECT_EQ(d.winAmount, 7.5f);
    EXPECT_EQ(d.runnerupAmount, 1.5f);
    EXPECT_EQ(d.assetBundleVersion, 1.0f);
    // One quoted player_count of 4 in the record fills both number fields.
    EXPECT_EQ(d.players, 4);
    EXPECT_EQ(d.player_count, 4);
    EXPECT_EQ(d.awsAlbCookie, "AWSALB=abc");
    EXPECT_EQ(d.numberOfWinners, 2);
    EXPECT_EQ(t.deviceInfo.deviceId, "d-1");
    EXPECT_EQ(t.deviceInfo.deviceName, "Pixel");
    EXPECT_EQ(t.deviceInfo.deviceOSVersion, "14");
    EXPECT_EQ(t.parentAppInfo.channel, "play");
    EXPECT_EQ(t.parentAppInfo.parentAppEnvironment, "dev");
    EXPECT_EQ(t.parentAppInfo.parentAppVersionNumber, "3.1");
    EXPECT_EQ(t.gamePlayer.playerName, "Asha");
    EXPECT_EQ(t.gamePlayer.userId, "u-77");
    EXPECT_EQ(t.gamePlayer.profilePicture, "http://p/a.png");
    EXPECT_EQ(t.gamePlayer.playerState, "active");
    EXPECT_TRUE(t.isRealTable);
    EXPECT_FALSE(t.isPracticeTable);
    EXPECT_EQ(t.playerName, "Asha");
    EXPECT_EQ(t.userID, "u-77");
    EXPECT_EQ(t.playerType, "vip");
    EXPECT_TRUE(t.players.empty());
    EXPECT_EQ(t.queueId, "");

    ASSERT_TRUE(LudoEnvConfig::activeConfig);
    EXPECT_EQ(LudoEnvConfig::activeConfig->socketURL, "ws://d/");
    // The Ludo identifier extends the common one with the bundle version, and 1.0 is written as
    // V1, without the decimal part.
    EXPECT_EQ(LudoEnvConfig::Identifier, "K_play_dev_V1");
    ASSERT_TRUE(Common::BaseTable::config);
    EXPECT_TRUE(Common::BaseTable::config->IsSoundOn());
    EXPECT_EQ(Engine::Settings::GetString("EDITOR_NAME"), "Asha");
    // A launch that passes the version check sends nothing to the host; the mismatch test relies
    // on that contrast.
    EXPECT_TRUE(host.empty());
}

// The scene's version is 1.0. The forms 1.0, 1 and a quoted 1.0 are the same number and pass,
// while a newer 1.01 is refused just like an older 0.99.
TEST_F(LudoLauncherTest, VersionsMustBeExactlyEqual) {
    const std::pair<const char*, bool> cases[] = {{"1.0", true},   {"1", true},     {"\"1.0\"", true},
                                                  {"1.01", false}, {"0.99", false}, {"0", false}};
    for (const auto& [version, passes] : cases) {
        SCOPED_TRACE(version);
        // One launcher serves all the cases, so the previous result has to be cleared or a refused
        // version would seem to have started a game.
        entries.game.reset();
        host.clear();
        launcher->PrepareDataAndStart(Record(std::string(R"(,"asset_bundle_version":)") + version));
        EXPECT_EQ(entries.game.has_value(), passes);
        if (passes) {
            EXPECT_TRUE(host.empty());
        } else {
            // The error record carries the game name as it arrived, with its capital L, unlike the
            // lowercased name in the table.
            EXPECT_EQ(host, std::vector<std::string>{R"({"type":"assetBundleError","data":{"appId":"1001",)"
                                                     R"("poolId":"p1","game_name":"Ludo",)"
                                                     R"("message":"Asset bundle version mismatched."}})"});
        }
    }
}

// The record asks for classic and bo3, but the practice table still gets speed_regular. The entry
// not in use is also told to disable itself.
TEST_F(LudoLauncherTest, APracticeLaunchAlwaysPlaysSpeedRegular) {
    launcher->PrepareDataAndStart(
        Record(R"(,"isPracticeGame":true,"game_type":"classic","game_variant":"bo3")"));
    ASSERT_TRUE(entries.practice);
    EXPECT_FALSE(entries.game);
    EXPECT_TRUE(entries.disabled);
    EXPECT_TRUE(entries.practice->isPracticeTable);
    EXPECT_EQ(entries.practice->gameDefinition.gameType, "speed_regular");
}

TEST_F(LudoLauncherTest, ShadowFreeChannelsMatchIgnoringCase) {
    launcher->PrepareDataAndStart(Record(R"(,"channel_name":"litechannel")"));
    EXPECT_EQ(light->shadows, LightShadows::None);
    // A second launch on another channel turns soft shadows back on, so the light is set on each
    // launch rather than switched off once.
    launcher->PrepareDataAndStart(Record(R"(,"channel_name":"play")"));
    EXPECT_EQ(light->shadows, LightShadows::Soft);
}

TEST_F(LudoLauncherTest, StoredSwitchesDecideSoundAndHaptics) {
    Engine::Settings::SetInt("Ludo_sound", 0);
    launcher->PrepareDataAndStart(Record());
    ASSERT_TRUE(Common::BaseTable::config);
    EXPECT_FALSE(Common::BaseTable::config->IsSoundOn());
    // Vibration has no stored value at this point and counts as on; just a stored 0 turns a switch
    // off here.
    EXPECT_TRUE(Common::BaseTable::config->IsVibrationOn());
    EXPECT_TRUE(Common::Utilities::MobileHaptics::IsActive);

    Engine::Settings::SetInt("Ludo_vibration", 0);
    launcher->PrepareDataAndStart(Record());
    EXPECT_FALSE(Common::Utilities::MobileHaptics::IsActive);
    // The haptics switch is static and TearDown does not restore it, so it is put back by hand for
    // the tests that follow.
    Common::Utilities::MobileHaptics::SetStatus(true);
}

TEST_F(LudoLauncherTest, IdentifierForms) {
    env->identifier = "LudoHD";
    env->assetBundleVersion = 1.5f;
    launcher->PrepareDataAndStart(Record(R"(,"asset_bundle_version":1.5)"));
    // A scene identifier goes between the common identifier and the version. The record has to
    // carry 1.5 too, or the launch would stop at the version check.
    EXPECT_EQ(LudoEnvConfig::Identifier, "K_play_dev_LudoHD_V1.5");
    EXPECT_FALSE(LudoEnvConfig::isProdEnv());

    EnvironmentConfig::ActiveConfig = BuildConfig{BuildEnv::prod};
    env->configs.push_back({BuildEnv::prod, "https://p/", "wss://p/", "", ""});
    launcher->PrepareDataAndStart(Record(R"(,"asset_bundle_version":1.5)"));
    // In production the identifier is empty, even though the scene still has its own name and
    // version set.
    EXPECT_EQ(LudoEnvConfig::Identifier, "");
    EXPECT_TRUE(LudoEnvConfig::isProdEnv());
}

// The fixture has entries for tovik and dev alone, so qa finds none. That is logged, and the
// launch goes on with no active configuration.
TEST_F(LudoLauncherTest, NoConfigurationForTheEnvironmentLeavesItEmptyButStillStarts) {
    EnvironmentConfig::ActiveConfig = BuildConfig{BuildEnv::qa};
    launcher->PrepareDataAndStart(Record());
    EXPECT_FALSE(LudoEnvConfig::activeConfig);
    EXPECT_TRUE(log.Contains("No config found for env: qa"));
    EXPECT_TRUE(entries.game);  // check-in then reports the missing configuration
}

TEST_F(LudoLauncherTest, ShippedSceneContentServesEveryEnvironment) {
    std::string error;
    // Loading replaces the two entries made in SetUp: six remain, and the loop finds the same
    // local addresses in each, with no trace of the earlier ones.
    ASSERT_TRUE(env->LoadSceneContent(&error)) << error;
    ASSERT_TRUE(launcher->LoadSceneContent(&error)) << error;
    EXPECT_EQ(env->assetBundleVersion, 1.0f);
    ASSERT_EQ(env->configs.size(), 6u);
    for (const LudoBuildConfig& config : env->configs) {
        EXPECT_EQ(config.apiURL, "http://127.0.0.1:8400/api/");
        EXPECT_EQ(config.socketURL, "ws://127.0.0.1:8400/ludo");
        EXPECT_EQ(config.reportIssueURL, "http://127.0.0.1:8400/report/");
    }
    EXPECT_EQ(env->configs[4].env, BuildEnv::prod);
    EXPECT_FALSE(launcher->shadow_free_channels.empty());
}

TEST_F(LudoLauncherTest, ARecordThatIsNotJsonStopsQuietly) {
    // The text breaks off after a comma with no closing brace. No error record goes to the host
    // here, unlike on a version mismatch.
    launcher->PrepareDataAndStart("{\"game_name\":\"Ludo\",");
    EXPECT_FALSE(entries.game);
    EXPECT_TRUE(host.empty());
    EXPECT_TRUE(log.Contains("the launch record could not be read"));
}

}  // namespace
}  // namespace Korvell::Games::Ludo
