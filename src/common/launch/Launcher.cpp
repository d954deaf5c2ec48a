/*
 * Turns a launch record into a loaded game scene. callFromPlatform keeps the raw text in DATA and
 * starts a delayed routine that enters PrepareDataAndStart, which parses it, sets the service key
 * and the environment, and then loads either a scene of the build or the first scene of a content
 * package. LaunchGame joins the same path with a record made from the development fields. DATA,
 * gameType and the open package are static because the game's scene needs them after this
 * component's scene has been replaced.
 */
#include "common/launch/Launcher.h"

#include "common/config/EnvironmentConfig.h"
#include "common/config/SceneSection.h"
#include "common/debugger/Debug.h"
#include "common/debugger/LogMasking.h"
#include "common/extensions/StringExtensions.h"
#include "common/host/ContentPackageError.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/json/JsonRecord.h"
#include "common/json/NumberText.h"
#include "common/launch/DataFromPlatform.h"
#include "common/launch/LaunchStatus.h"
#include "engine/core/Logger.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ContentPackage.h"
#include "engine/scene/SceneManager.h"

#include <boost/describe/class.hpp>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cctype>
#include <exception>
#include <filesystem>
#include <random>

namespace Korvell::Common {
namespace {

using Debugger::Debug;

constexpr const char* kEditorNameKey = "EDITOR_NAME";

// A content version as the host writes it: 1 as 1, 1.5 as 1.5.
boost::json::value VersionValue(float version) {
    // Going through text avoids widening the float to a double, where 1.1f would become about
    // 1.10000002. The error_code overload reports bad syntax without throwing, and such text
    // becomes 0.
    boost::system::error_code ec;
    boost::json::value value = boost::json::parse(Json::NumberText::FormatFloat(version), ec);
    return ec ? boost::json::value(0) : value;
}

// A separate type for the section, so the launcher's own list is assigned only after the whole
// section was read.
struct LauncherScenes {
    std::vector<GameScene> gameScenes;
};
BOOST_DESCRIBE_STRUCT(LauncherScenes, (), (gameScenes))

Launcher::UnreadableRecordObserver& UnreadableObserver() {
    // An empty function stands for "no observer", which PrepareDataAndStart tests before it calls.
    static Launcher::UnreadableRecordObserver observer;
    return observer;
}

// The text is copied into the routine, so a change to DATA during the wait does not alter the
// launch already pending.
Engine::Routine RunAfter(float seconds, Launcher* launcher, std::string json) {
    co_await Engine::WaitForSeconds{seconds};
    launcher->PrepareDataAndStart(json);
}

}  // namespace

std::string Launcher::DATA;
std::string Launcher::gameType;
std::shared_ptr<Engine::ContentPackage> Launcher::loadedContentPackage;

bool Launcher::LoadSceneContent(std::string* error) {
    // When the read fails, gameScenes keeps what it held before.
    const std::optional<LauncherScenes> scenes =
        Configuration::ReadSceneSection<LauncherScenes>("launcher", error);
    if (!scenes) {
        return false;
    }
    gameScenes = scenes->gameScenes;
    return true;
}

void Launcher::Awake() {
    Engine::Screen& screen = Engine::Platform::screen();
    screen.SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    screen.SetOrientation(Engine::ScreenOrientation::Portrait);
    UnloadContentPackage();
}

void Launcher::SetUnreadableRecordObserver(UnreadableRecordObserver observer) {
    UnreadableObserver() = std::move(observer);
}

void Launcher::UnloadContentPackage() {
    if (loadedContentPackage) {
        Debug::Log("Unloading the content package of the last launch");
        // Gives up this owner only; a shared_ptr held elsewhere would keep the package alive.
        loadedContentPackage.reset();
    }
}

void Launcher::callFromPlatform(std::string_view data) {
    LaunchStatus::Show("Loading...");
    Debug::Log("callFromPlatform data : " + Debugger::LogMasking::MaskAuthToken(data));
    // Stored unparsed because the game scene's GameLauncher takes this text in its Start and
    // parses it again for itself.
    DATA = std::string(data);
    StartRoutine(RunAfter(1.0f, this, DATA));
}

void Launcher::PrepareDataAndStart(const std::string& json) {
    std::string error;
    const std::optional<DataFromPlatform> parsed = Json::Read<DataFromPlatform>(json, &error);
    if (!parsed) {
        // No level is configured before a record was read, so this goes to the engine's
        // own log (on until a launch record switches logs off) as well.
        const std::string line = "PrepareDataAndStart : the launch record could not be read : " + error;
        Debug::LogError(line);
        // At All or Error the line above counts as written, so the engine's logger is used only at
        // the other levels; this keeps the failure visible without repeating it.
        if (Debug::GetLogLevel() != Debugger::LogLevel::All &&
            Debug::GetLogLevel() != Debugger::LogLevel::Error) {
            Engine::Logger::LogError(line);
        }
        if (UnreadableObserver()) {
            UnreadableObserver()(error);
        }
        return;
    }
    const DataFromPlatform& data = *parsed;
    Debug::Log("bet_amount : " + Json::NumberText::FormatFloat(data.bet_amount) +
               " winning_amount : " + Json::NumberText::FormatFloat(data.winning_amount));

    // "freestyle" with "regular" gives "freestyle_regular", while a practice keeps just
    // "freestyle". Unlike the type that GameLauncher::FillTable builds, the record's letter case
    // is kept here.
    gameType = data.isPracticeGame ? data.game_type : data.game_type + "_" + data.game_variant;

    // Done before the scene is loaded, so the environment is chosen by the time the game's objects
    // are built. A missing configuration is only logged and the launch goes on.
    if (environmentConfig != nullptr) {
        environmentConfig->SetConfig(data.parentapp_environment, data.channel_name, data.isLogsEnabled);
    } else {
        Debug::LogError("PrepareDataAndStart : the launcher has no environment configuration");
    }

    try {
        if (Korvell::Common::StringExtensions::IsEqualsIgnoreCase(data.parentapp_environment, "tovik")) {
            const GameScene* scene = nullptr;
            for (const GameScene& candidate : gameScenes) {
                if (Korvell::Common::StringExtensions::IsEqualsIgnoreCase(candidate.gameName,
                                                                          data.game_name)) {
                    scene = &candidate;
                    // The first match wins, so with duplicate names in gameScenes the earlier
                    // entry decides.
                    break;
                }
            }
            if (scene != nullptr && Engine::SceneManager::HasScene(scene->scenePath)) {
                Engine::SceneManager::LoadScene(scene->scenePath);
            } else {
                // Both texts are empty when no entry matched the game's name, which tells that
                // case apart in the log from an entry whose scene is not registered.
                const std::string name = scene != nullptr ? scene->gameName : std::string();
                const std::string path = scene != nullptr ? scene->scenePath : std::string();
                Debug::LogError("Error while loading game scene " + name + " : " + path +
                                " doesn't exist for " + data.game_name);
            }
        } else {
            LoadFromContentPackage(data);
        }
        LaunchStatus::Show("Connecting...");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Error while loading game scene : ") + e.what() + "\n");
    } catch (...) {
        Debug::LogError("Error while loading game scene : unknown failure\n");
    }
}

// Tells the host about a bad package by event and returns instead of throwing: an empty path is
// sent as FileMissing, while a package that does not open, holds no scene or names an unknown one
// is sent as FileCorrupt.
void Launcher::LoadFromContentPackage(const DataFromPlatform& data) {
    Debug::Log("Game asset bundle path : " + data.asset_bundle_path +
               " version : " + Json::NumberText::FormatFloat(data.asset_bundle_version));
    if (data.asset_bundle_path.empty()) {
        Debug::Log(" Game asset bundle path is null");
        NativePlatformCommunicator::SendEventToPlatform(
            ContentPackageError::FromLaunch(data.appID, data.poolID, data.game_name,
                                            ContentPackageError::FileMissing)
                .GetData());
        return;
    }
    localContentPackagePath = data.asset_bundle_path;
    std::error_code ec;
    // A relative path is resolved against the working directory; if that fails, the path is used
    // as given. The normalising is purely textual: "/data/a/../b.pkg" becomes "/data/b.pkg"
    // without a look at the disk, so symbolic links are not followed.
    const std::filesystem::path full = std::filesystem::absolute(localContentPackagePath, ec);
    const std::string fullPath = ec ? localContentPackagePath : full.lexically_normal().string();

    // Released before the new one is opened, so a launch that fails below leaves no package held.
    UnloadContentPackage();
    Engine::ContentPackage::OpenResult opened = Engine::ContentPackage::Open(fullPath);
    // A package whose scene this build cannot build is as unusable as a broken file.
    std::string why;
    // The order of the tests matters: the package may be dereferenced only once opening succeeded,
    // and front() needs a list that is not empty.
    if (!opened) {
        why = opened.message;
    } else if (opened.package->sceneNames().empty()) {
        why = "it holds no scene";
    } else if (!Engine::SceneManager::HasScene(opened.package->sceneNames().front())) {
        why = "this build has no scene " + opened.package->sceneNames().front();
    }
    if (!why.empty()) {
        Debug::LogError("Failed to load the content package " + fullPath + " : " + why);
        NativePlatformCommunicator::SendEventToPlatform(
            ContentPackageError::FromLaunch(data.appID, data.poolID, data.game_name,
                                            ContentPackageError::FileCorrupt)
                .GetData());
        return;
    }
    // Moved into the static before LoadScene because the local result ends with this function,
    // while the package has to stay open for the scene loaded from it.
    loadedContentPackage = std::make_shared<Engine::ContentPackage>(std::move(*opened.package));
    Engine::SceneManager::LoadScene(loadedContentPackage->sceneNames().front());
}

void Launcher::LaunchGame(std::string_view gameName, std::string_view playerName, std::string_view roomCode,
                          std::string_view gameTypeValue, std::string_view gameVariant,
                          std::int32_t playerMode, std::string_view awsAlbCookie) {
    // Stored first, since SimulatedData reads the name back through EditorPlayerName in this same
    // launch.
    if (!playerName.empty()) {
        Engine::Settings::SetString(kEditorNameKey, std::string(playerName));
        Engine::Settings::Save();
    }
    // A call without a game or a room code ends here, so passing only a player name stores it
    // without launching.
    if (gameName.empty() || roomCode.empty()) {
        return;
    }
    // The practice switch, the environment and the package path and version are not parameters;
    // they keep the values set on the launcher beforehand.
    GameName = std::string(gameName);
    EditorRoomId = std::string(roomCode);
    GameType = std::string(gameTypeValue);
    GameVariant = std::string(gameVariant);
    player_count = playerMode;
    AwsAlbCookie = std::string(awsAlbCookie);
    LaunchWithSimulatedData();
}

void Launcher::LaunchWithSimulatedData() {
    callFromPlatform(SimulatedData());
}

std::string Launcher::EditorPlayerName() {
    std::string name = Engine::Settings::GetString(kEditorNameKey, "");
    if (!name.empty()) {
        return name;
    }
    // Both ends of the range can be drawn. The name is not stored here, so each call without a
    // stored name draws afresh, until GameLauncher saves the name from a launch that got through.
    std::random_device seed;
    std::mt19937 rng(seed());
    return "Tovik" + std::to_string(std::uniform_int_distribution<int>(1, 998)(rng));
}

std::string Launcher::SimulatedData() const {
    // The host's own habits are kept on purpose: counts and the log switch travel as
    // quoted text, and the real launch's appID as a bare number.
    boost::json::object record;
    const std::string playerName = EditorPlayerName();
    // The practice record carries no token, pool or device fields, and its stakes are zero; both
    // kinds share the host's keys, so one parser reads either.
    if (isPracticeGame) {
        record["user_id"] = "tovik-practice-user";
        record["player_name"] = playerName;
        record["game_id"] = EditorRoomId;
        record["game_type"] = GameType;
        record["game_variant"] = GameVariant;
        record["game_name"] = GameName;
        record["is_real"] = false;
        record["appID"] = "0";
        record["bet_amount"] = 0;
        record["winning_amount"] = 0;
        record["runnerup_amount"] = 0;
        record["channel_name"] = "tovik";
        // Decides the path in PrepareDataAndStart: "tovik" in any letter case loads a scene of the
        // build, another value opens the package at asset_bundle_path.
        record["parentapp_environment"] = environment;
        record["isPracticeGame"] = true;
        record["asset_bundle_path"] = asset_bundle_path;
        // Matters for scenes of the build too: GameLauncher compares it for exact equality with
        // the game environment's version and stops the launch when they differ.
        record["asset_bundle_version"] = VersionValue(asset_bundle_version);
        record["player_count"] = std::to_string(player_count);
        // Integer division rounds down: 2 players give 1 winner, 5 give 2, and a single player
        // gives 0.
        record["number_of_winners"] = std::to_string(player_count / 2);
        record["isLogsEnabled"] = "true";
        return boost::json::serialize(record);
    }
    record["auth_token"] = "tovik-sample-token-0001";
    record["user_id"] = "tovik-user-0001";
    record["player_name"] = playerName;
    record["api_key"] = "tovik-api-key";
    record["game_id"] = EditorRoomId;
    record["game_type"] = GameType;
    record["game_variant"] = GameVariant;
    record["game_name"] = GameName;
    record["is_real"] = true;
    record["appID"] = 1001;
    record["poolID"] = "tovik-pool-01";
    record["poolName"] = "Tovik Pool";
    record["bet_amount"] = 2;
    record["winning_amount"] = 3;
    record["runnerup_amount"] = 0;
    record["heartbeat_interval"] = 5;
    record["os_version"] = "Android 14";
    record["device_name"] = "Tovik Device";
    record["channel_name"] = "tovik";
    record["parentapp_environment"] = environment;
    record["parentapp_versionnumber"] = "1.0.0";
    record["device_id"] = "tovik-device-0001";
    record["isPracticeGame"] = false;
    record["asset_bundle_path"] = asset_bundle_path;
    record["asset_bundle_version"] = VersionValue(asset_bundle_version);
    record["player_count"] = std::to_string(player_count);
    record["player_state"] = "active";
    record["profilePic"] = "";
    // Sent only in this kind of record; a practice launch drops the cookie passed to LaunchGame.
    record["awsAlbCookie"] = AwsAlbCookie;
    record["player_type"] = "regular";
    record["number_of_winners"] = std::to_string(player_count / 2);
    record["isLogsEnabled"] = "true";
    return boost::json::serialize(record);
}

}  // namespace Korvell::Common
