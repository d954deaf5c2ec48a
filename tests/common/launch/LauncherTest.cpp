// The launcher scene: from the host's launch record to the game's scene.
#include "common/config/EnvironmentConfig.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/json/JsonRecord.h"
#include "common/launch/DataFromPlatform.h"
#include "common/launch/LaunchStatus.h"
#include "common/launch/Launcher.h"
#include "common/launch/LogCapture.h"
#include "common/launch/StandAloneLauncher.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/HostCallback.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ContentPackage.h"
#include "engine/scene/SceneManager.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Korvell::Common {
namespace {

using Configuration::BuildEnv;
using Configuration::EnvironmentConfig;

// extra is spliced in after the closing quote of the environment, so it has to start with a comma:
// Record("dev", R"(,"a":1)") ends in "dev","a":1}. Both arguments go in unescaped.
std::string Record(const std::string& env, const std::string& extra = "") {
    return R"({"auth_token":"tok-123456","game_name":"Ludo","game_type":"Speed","game_variant":"Regular",)"
           R"("appID":"1001","poolID":"p1","channel_name":"play","isLogsEnabled":true,)"
           R"("parentapp_environment":")" +
           env + "\"" + extra + "}";
}

// Builds a launcher scene by hand for each test, with the host replaced by a list of received
// messages and the game scene by a counter. Much of the state is static (DATA, the host callback,
// the active configuration, the launch status), so SetUp and TearDown both clear it to keep tests
// independent.
class LauncherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Engine::Instance().Reset();
        // The doubles have to be in place before the Launcher is added, because starting the scene
        // changes the screen settings and a test reads them back from Platform::screen().
        Engine::Platform::UseTestDoubles();
        Launcher::DATA.clear();
        Engine::HostCallback::Set([this](std::string_view json) { host.emplace_back(json); });
        // "Scenes/Ludo" is the one path registered here. The tests rely on "Scenes/LudoOld" having
        // no registration.
        Engine::SceneManager::RegisterScene("Ludo", "Scenes/Ludo", [this](Engine::Scene&) { ++ludoBuilt; });
        Engine::GameObject* root = Engine::GameObject::Create("Launcher");
        environment = root->AddComponent<EnvironmentConfig>();
        environment->identifier = "K";
        // Launch records name their environment by text, and these are the three that can be
        // found; "staging" matches none of them.
        environment->configs = {{BuildEnv::tovik}, {BuildEnv::dev}, {BuildEnv::prod}};
        launcher = root->AddComponent<Launcher>();
        launcher->environmentConfig = environment;
        // The names are lower case while Record sends "Ludo", so the lookup has to ignore case for
        // the scene to load.
        launcher->gameScenes = {{"carrom", "Scenes/Carrom"}, {"ludo", "Scenes/Ludo"}};
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir =
            std::filesystem::temp_directory_path() / ("korvell-launcher-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The loaded package is static and may still be open after a test, so it is released
        // before remove_all deletes the file it came from.
        Launcher::UnloadContentPackage();
        NativePlatformCommunicator::Reset();
        // The callback captures this fixture, so it must be gone before the fixture is destroyed.
        Engine::HostCallback::Set(nullptr);
        EnvironmentConfig::ResetActive();
        LaunchStatus::Reset();
        Engine::Engine::Instance().Reset();
        std::filesystem::remove_all(dir);
    }
    // Delivers the record and lets the launcher's one-second wait pass.
    void Launch(const std::string& record) {
        // The first two frames add up to 1.1 s, just past the one-second wait. The last one adds
        // no time and gives the requested scene a further frame before the tests count it.
        launcher->callFromPlatform(record);
        Engine::Engine::Instance().Tick(0.5f);
        Engine::Engine::Instance().Tick(0.6f);
        Engine::Engine::Instance().Tick(0.0f);
    }
    static std::string ContentError(const std::string& message) {
        // The text is compared character by character, so the key order matters, and the ids
        // repeat those that Record sends: 1001, p1 and Ludo.
        return R"({"type":"assetBundleError","data":{"appId":"1001","poolId":"p1","game_name":"Ludo","message":")" +
               message + "\"}}";
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so lines logged
    // during both are captured too.
    Testing::LogCapture log;
    std::vector<std::string> host;
    int ludoBuilt = 0;
    EnvironmentConfig* environment = nullptr;
    Launcher* launcher = nullptr;
    std::filesystem::path dir;
};

// No launch and no tick happen here: SetUp alone must have produced both values.
TEST_F(LauncherTest, SceneStartKeepsTheScreenAwakeInPortrait) {
    EXPECT_EQ(Engine::Platform::screen().sleepTimeout(), Engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(Engine::Platform::screen().orientation(), Engine::ScreenOrientation::Portrait);
}

TEST_F(LauncherTest, InTovikTheGameSceneOfTheBuildLoadsOneSecondAfterTheCall) {
    // Spelled with a capital here and in lower case in other tests; both must select the same
    // environment.
    const std::string record = Record("Tovik");
    launcher->callFromPlatform(record);
    EXPECT_EQ(Launcher::DATA, record);
    EXPECT_EQ(LaunchStatus::Current(), "Loading...");
    Engine::Engine::Instance().Tick(0.5f);
    // Half a second after the call the scene must not be built yet; the next 0.6 s carry the clock
    // past the full second.
    EXPECT_EQ(ludoBuilt, 0);
    Engine::Engine::Instance().Tick(0.6f);
    Engine::Engine::Instance().Tick(0.0f);
    EXPECT_EQ(ludoBuilt, 1);
    EXPECT_EQ(Launcher::gameType, "Speed_Regular");  // neither part lower-cased
    EXPECT_EQ(LaunchStatus::Current(), "Connecting...");
    EXPECT_TRUE(host.empty());
    // DATA keeps the record whole, token included, but the log line must show *** in its place.
    EXPECT_FALSE(log.Contains("tok-123456"));
    EXPECT_TRUE(log.Contains(R"(callFromPlatform data : {"auth_token":"***")"));
}

TEST_F(LauncherTest, InTovikASceneMissingFromTheBuildIsLoggedAndNothingElseHappens) {
    // The name still matches Ludo without regard to case, but its path has no registered scene.
    // The log line names the list entry, its path and the game from the record, in that order.
    launcher->gameScenes = {{"LUDO", "Scenes/LudoOld"}};
    Launch(Record("tovik"));
    EXPECT_EQ(ludoBuilt, 0);
    EXPECT_TRUE(log.Contains("Error while loading game scene LUDO : Scenes/LudoOld doesn't exist for Ludo"));
    EXPECT_TRUE(host.empty());
    // The status moves on to "Connecting..." even though no scene was loaded.
    EXPECT_EQ(LaunchStatus::Current(), "Connecting...");
}

TEST_F(LauncherTest, OutsideTovikTheSceneComesFromTheContentPackage) {
    const std::string good = (dir / "ludo.kvpk").string();
    ASSERT_TRUE(Engine::ContentPackage(1.0f, {"Ludo"}).Write(good));
    const std::string foreign = (dir / "chess.kvpk").string();
    ASSERT_TRUE(Engine::ContentPackage(1.0f, {"Chess"}).Write(foreign));
    const std::string garbage = (dir / "garbage.kvpk").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a launch reads the file.
    std::ofstream(garbage) << "this is not a content package";
    const std::string truncated = (dir / "truncated.kvpk").string();
    {
        auto bytes = Engine::ContentPackage(1.0f, {"Ludo"}).Serialize();
        // Half of a valid package: the file starts correctly and then ends too early, unlike the
        // garbage file, which is wrong from its first byte.
        bytes.resize(bytes.size() / 2);
        std::ofstream(truncated, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    struct Case {
        std::string path;
        std::string sent;  // "" when the scene loads
    };
    // An empty path gets a message of its own, while a path with no file behind it shares the
    // message for unreadable content. The good package has to stay last: loading it replaces the
    // launcher's scene, after which launcher can no longer be used for another round.
    const Case cases[] = {
        {"", ContentError("Asset bundle file does not exist.")},
        {(dir / "absent.kvpk").string(), ContentError("Asset bundle file is corrupted or could not load.")},
        {garbage, ContentError("Asset bundle file is corrupted or could not load.")},
        {truncated, ContentError("Asset bundle file is corrupted or could not load.")},
        {good, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The messages and the counter add up over launches, so each round starts them afresh.
        host.clear();
        ludoBuilt = 0;
        Launch(Record("dev", R"(,"asset_bundle_path":")" + c.path + "\""));
        if (c.sent.empty()) {
            EXPECT_TRUE(host.empty());
            EXPECT_EQ(ludoBuilt, 1);
            // The launcher scene is gone now; the package stays open for the match.
            ASSERT_TRUE(Launcher::loadedContentPackage);
            EXPECT_EQ(Launcher::loadedContentPackage->path(), good);
        } else {
            // Comparing the whole list also proves that the host got exactly one message.
            EXPECT_EQ(host, std::vector<std::string>{c.sent});
            EXPECT_EQ(ludoBuilt, 0);
        }
    }
}

TEST_F(LauncherTest, ARecordThatIsNotJsonIsLoggedAndTheHostHearsNothing) {
    // "[]" is valid JSON but not an object, so it counts as unreadable as well. Nothing is cleared
    // between rounds, so the checks after the loop cover all four launches.
    for (const char* text : {"", "not json", "{\"game_name\":", "[]"}) {
        Launch(text);
    }
    EXPECT_TRUE(host.empty());
    EXPECT_EQ(ludoBuilt, 0);
    EXPECT_TRUE(log.Contains("the launch record could not be read"));
}

TEST_F(LauncherTest, AnUnknownEnvironmentFindsNoConfiguration) {
    Launch(Record("staging"));
    // The pointer is static; it is empty here because TearDown resets it after each test and this
    // launch found nothing to put in it.
    EXPECT_FALSE(EnvironmentConfig::ActiveConfig);
    EXPECT_TRUE(log.Contains("No config found for env: staging"));
}

TEST_F(LauncherTest, APracticeLaunchKeepsItsTypeAlone) {
    Launch(Record("tovik", R"(,"isPracticeGame":true)"));
    // Record also sends the variant "Regular", which would give "Speed_Regular" in an ordinary
    // launch. A practice launch drops that part.
    EXPECT_EQ(Launcher::gameType, "Speed");
}

// The launcher's public fields and the stored EDITOR_NAME are the input. isPracticeGame is left
// alone, and that makes the record a real one.
TEST_F(LauncherTest, DevelopmentRealLaunchRecord) {
    launcher->GameName = "Ludo";
    launcher->EditorRoomId = "ROOM42";
    launcher->GameType = "classic";
    launcher->GameVariant = "regular";
    launcher->player_count = 4;
    launcher->AwsAlbCookie = "AWSALB=abc";
    launcher->asset_bundle_version = 1.5f;
    Engine::Settings::SetString("EDITOR_NAME", "meera");
    const std::string text = launcher->SimulatedData();
    // Parsed raw first, because Json::Read accepts quoted and bare numbers alike and would hide
    // which form was written.
    const boost::json::object json = boost::json::parse(text).as_object();
    // The host's own habits: counts and the log switch quoted, the app id a bare number.
    EXPECT_TRUE(json.at("player_count").is_string());
    EXPECT_TRUE(json.at("number_of_winners").is_string());
    EXPECT_TRUE(json.at("isLogsEnabled").is_string());
    EXPECT_TRUE(json.at("appID").is_int64());
    const auto data = Json::Read<DataFromPlatform>(text);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->is_real);
    EXPECT_FALSE(data->isPracticeGame);
    EXPECT_EQ(data->parentapp_environment, "tovik");
    // The room id typed in the editor travels as game_id.
    EXPECT_EQ(data->game_id, "ROOM42");
    EXPECT_EQ(data->player_name, "meera");
    EXPECT_EQ(data->bet_amount, 2.0f);
    EXPECT_EQ(data->winning_amount, 3.0f);
    EXPECT_EQ(data->player_count, 4);
    // Four players give two winners.
    EXPECT_EQ(data->number_of_winners, 2);
    EXPECT_EQ(data->awsAlbCookie, "AWSALB=abc");
    EXPECT_EQ(data->asset_bundle_version, 1.5f);
    EXPECT_TRUE(data->isLogsEnabled);
    EXPECT_FALSE(data->auth_token.empty());
}

TEST_F(LauncherTest, DevelopmentPracticeLaunchRecord) {
    launcher->GameName = "Ludo";
    launcher->GameType = "classic";
    launcher->GameVariant = "regular";
    launcher->isPracticeGame = true;
    // Same launcher fields as for a real launch, but with the practice flag set: the amounts drop
    // from 2 and 3 to 0 and is_real turns false.
    const auto data = Json::Read<DataFromPlatform>(launcher->SimulatedData());
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->isPracticeGame);
    EXPECT_FALSE(data->is_real);
    EXPECT_EQ(data->bet_amount, 0.0f);
    EXPECT_EQ(data->winning_amount, 0.0f);
    EXPECT_EQ(data->parentapp_environment, "tovik");
    EXPECT_EQ(data->game_type, "classic");
    EXPECT_TRUE(data->isLogsEnabled);
}

TEST_F(LauncherTest, EditorNameIsTheStoredOneOrTovikWithANumber) {
    // The name carries a number that may differ from call to call, so the range is checked over
    // twenty draws. EDITOR_NAME must not be stored yet at this point.
    for (int i = 0; i < 20; ++i) {
        const std::string name = Launcher::EditorPlayerName();
        // rfind with position 0 can match at the very start alone, which makes it a prefix test.
        ASSERT_EQ(name.rfind("Tovik", 0), 0u) << name;
        // Skips the five letters of "Tovik": "Tovik37" gives 37. Both ends of the range, 1 and
        // 998, are allowed.
        const int n = std::stoi(name.substr(5));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 998);
    }
    Engine::Settings::SetString("EDITOR_NAME", "ravi");
    EXPECT_EQ(Launcher::EditorPlayerName(), "ravi");
}

TEST_F(LauncherTest, LaunchGameNeedsAGameAndARoom) {
    // The blank room stops the launch, but the player name is stored before that.
    launcher->LaunchGame("Ludo", "Kiran", "", "speed", "regular", 2, "");
    EXPECT_EQ(Engine::Settings::GetString("EDITOR_NAME"), "Kiran");
    EXPECT_EQ(Launcher::DATA, "");
    launcher->LaunchGame("", "", "R1", "speed", "regular", 2, "");
    EXPECT_EQ(Launcher::DATA, "");

    // With a blank player name the stored "Kiran" stays in use, as player_name shows below.
    launcher->LaunchGame("Ludo", "", "R1", "speed", "regular", 2, "");
    const auto data = Json::Read<DataFromPlatform>(Launcher::DATA);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->player_name, "Kiran");
    EXPECT_EQ(data->game_id, "R1");
    EXPECT_EQ(data->game_type, "speed");
    // One frame of 1.1 s is enough to pass the wait. No package is needed, since simulated records
    // name the tovik environment, where the scene comes from the build.
    Engine::Engine::Instance().Tick(1.1f);
    Engine::Engine::Instance().Tick(0.0f);
    EXPECT_EQ(ludoBuilt, 1);
}

TEST_F(LauncherTest, TheFormRefusesBlankFieldsAndStoresItsChoices) {
    StandAloneLauncher::Choices c;
    c.gameName = "Ludo";
    c.playerName = "Asha";
    c.roomCode = "R9";
    c.gameVariant = "classic_regular";
    c.playerMode = 4;
    // Pointers to members let one loop blank a single field at a time while the others stay valid,
    // so each refusal can be traced to its own field.
    const std::pair<std::string StandAloneLauncher::Choices::*, const char*> blanks[] = {
        {&StandAloneLauncher::Choices::gameName, "Enter valid game name i.e. 'carrom' or 'pool'."},
        {&StandAloneLauncher::Choices::playerName, "Enter valid player name."},
        {&StandAloneLauncher::Choices::roomCode, "Enter valid room code."}};
    for (const auto& [field, refusal] : blanks) {
        StandAloneLauncher::Choices blank = c;
        // Two spaces rather than an empty string: white space alone counts as blank.
        blank.*field = "  ";
        EXPECT_EQ(StandAloneLauncher::Launch(*launcher, blank), refusal);
    }
    // A refused form must not reach the launcher, so no record has been stored after three
    // attempts.
    EXPECT_EQ(Launcher::DATA, "");

    EXPECT_EQ(StandAloneLauncher::Launch(*launcher, c), "");
    // The player name is stored in lower case, while the game name and the room code come back as
    // typed.
    EXPECT_EQ(Engine::Settings::GetString("sa_playername"), "asha");
    EXPECT_EQ(Engine::Settings::GetString("sa_gametype"), "classic_regular");
    EXPECT_EQ(Engine::Settings::GetInt("sa_playerMode"), 4);
    const auto restored = StandAloneLauncher::Restore();
    EXPECT_EQ(restored.roomCode, "R9");
    EXPECT_EQ(restored.gameName, "Ludo");
    const auto data = Json::Read<DataFromPlatform>(Launcher::DATA);
    ASSERT_TRUE(data);
    // The form's single choice "classic_regular" is split at the underscore into type and variant.
    EXPECT_EQ(data->game_type, "classic");
    EXPECT_EQ(data->game_variant, "regular");
    EXPECT_EQ(data->player_count, 4);
    EXPECT_EQ(data->number_of_winners, 2);

    // The game name is matched without regard to case, and the order of the list counts in this
    // comparison.
    EXPECT_EQ(StandAloneLauncher::VariantsFor("POOL"),
              (std::vector<std::string>{"classic_regular", "9ballpool_regular"}));
    EXPECT_EQ(StandAloneLauncher::VariantsFor("Carrom").size(), 3u);
    EXPECT_TRUE(StandAloneLauncher::VariantsFor("chess").empty());
}

TEST(StandAloneLauncherTest, AStoredVariantIsKeptOnlyForAGameThatOffersIt) {
    struct Case {
        const char* game;
        const char* stored;
        const char* expected;
    };
    // A stored variant the game does not offer is replaced: pool has no speed_regular and gets
    // classic_regular, ludo has no freestyle_regular and gets speed_regular. For chess, which
    // offers no variants, the result is speed_regular.
    for (const Case& c : {Case{"pool", "speed_regular", "classic_regular"},
                          Case{"Pool", "9ballpool_regular", "9ballpool_regular"},
                          Case{"carrom", "classic_regular", "classic_regular"},
                          Case{"ludo", "freestyle_regular", "speed_regular"},
                          Case{"chess", "speed_regular", "speed_regular"}}) {
        SCOPED_TRACE(std::string(c.game) + " " + c.stored);
        EXPECT_EQ(StandAloneLauncher::VariantFor(c.game, c.stored), c.expected);
    }
}

}  // namespace
}  // namespace Korvell::Common
