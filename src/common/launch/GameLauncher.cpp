/*
 * Takes a game's scene from its start to a running table. Start sets up the screen, calls the
 * game's hook and hands Launcher::DATA to callFromPlatform, which shows the overlay and starts a
 * delayed routine. That routine enters PrepareDataAndStart, which parses the record, compares
 * content versions and then runs the game's hooks in a fixed order. DATA therefore has to hold the
 * record before this scene starts. FillTable stands apart as a static helper that copies record
 * fields into a table.
 */
#include "common/launch/GameLauncher.h"
#include "common/extensions/StringExtensions.h"

#include "common/config/GameConfig.h"
#include "common/config/GameEnvConfigBase.h"
#include "common/debugger/Debug.h"
#include "common/debugger/LogMasking.h"
#include "common/host/ContentPackageError.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/json/JsonRecord.h"
#include "common/launch/BaseTable.h"
#include "common/launch/DataFromPlatform.h"
#include "common/launch/LaunchStatus.h"
#include "common/launch/Launcher.h"
#include "common/utilities/MobileHaptics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace Korvell::Common {
namespace {

using Debugger::Debug;

std::string Lower(const std::string& text) {
    return StringExtensions::ToLowerAscii(text);
}

// Takes the text by value because the coroutine outlives the call that started it; a view of the
// caller's data could dangle once the wait is over.
Engine::Routine RunAfter(float seconds, GameLauncher* launcher, std::string json) {
    co_await Engine::WaitForSeconds{seconds};
    launcher->PrepareDataAndStart(json);
}

}  // namespace

GameLauncher::GameLauncher(Names names) : names_(std::move(names)) {}

void GameLauncher::Start() {
    Engine::Screen& screen = Engine::Platform::screen();
    screen.SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    screen.SetMultiTouchEnabled(false);
    screen.SetOrientation(names_.orientation);
    OnSceneStart();
    callFromPlatform(Launcher::DATA);
}

void GameLauncher::callFromPlatform(std::string_view data) {
    LaunchStatus::Show(names_.overlay);
    Debug::Log(names_.launcher + " callFromPlatform data : " + Debugger::LogMasking::MaskAuthToken(data));
    StartRoutine(RunAfter(2.0f, this, std::string(data)));
}

void GameLauncher::PrepareDataAndStart(const std::string& json) {
    // A throw from a step or a game hook ends the launch here with a log line. Steps already done
    // are not undone, and the remaining ones are skipped, so a failing StartGame also leaves
    // EDITOR_NAME unwritten.
    try {
        std::string error;
        std::optional<DataFromPlatform> parsed = Json::Read<DataFromPlatform>(json, &error);
        if (!parsed) {
            Debug::LogError(names_.launcher + " PrepareDataAndStart : the launch record could not be read : " +
                            error);
            return;
        }
        DataFromPlatform& data = *parsed;
        Configuration::GameEnvConfigBase* environment = GameEnvironment();
        if (environment == nullptr) {
            Debug::LogError(names_.launcher + " PrepareDataAndStart : no " + names_.game +
                            " environment configuration in the scene");
            return;
        }

        // Exact float equality on purpose: the host must ship the content this build expects.
        if (environment->assetBundleVersion != data.asset_bundle_version) {
            Debug::LogError(names_.launcher + " : " + std::string(ContentPackageError::VersionMismatch));
            NativePlatformCommunicator::SendEventToPlatform(
                ContentPackageError::FromLaunch(data.appID, data.poolID, data.game_name,
                                                ContentPackageError::VersionMismatch)
                    .GetData());
            return;
        }
        // The hook gets the record as mutable: what it changes is what the steps below see,
        // including the game_name that picks the configuration and the record passed to StartGame.
        OnRecordAccepted(data);
        environment->SetConfig(data.isLogsEnabled);

        // Replaced before StartGame, so this game's configuration and vibration setting are in
        // place when its table is built.
        BaseTable::config = std::make_shared<Configuration::GameConfig>(data.game_name);
        Utilities::MobileHaptics::SetStatus(BaseTable::config->IsVibrationOn());
        StartGame(data);

        // Launcher::EditorPlayerName reads this key back when it builds a simulated record.
        Engine::Settings::SetString("EDITOR_NAME", data.player_name);
        Engine::Settings::Save();
    } catch (const std::exception& e) {
        Debug::LogError(names_.launcher + " PrepareDataAndStart failed : " + e.what());
    } catch (...) {
        Debug::LogError(names_.launcher + " PrepareDataAndStart failed");
    }
}

void GameLauncher::FillTable(BaseTable& table, const DataFromPlatform& data, float assetBundleVersion) {
    GameDefinition& def = table.gameDefinition;
    def.gameId = data.game_id;
    def.betAmount = data.bet_amount;
    def.winAmount = data.winning_amount;
    def.poolID = data.poolID;
    def.appID = data.appID;
    def.gameTypePlatform = Lower(data.game_type);
    def.gameVariant = Lower(data.game_variant);
    // Joined from the lower-cased parts: "Freestyle" and "Regular" give "freestyle_regular". An
    // empty variant still leaves the underscore, as in "freestyle_".
    def.gameType = def.gameTypePlatform + "_" + def.gameVariant;
    def.gameName = Lower(data.game_name);
    def.authToken = data.auth_token;
    def.assetBundleVersion = assetBundleVersion;
    // The record's player_count lands in players; the definition's own player_count keeps the
    // value the table came with.
    def.players = data.player_count;

    table.deviceInfo.deviceId = data.device_id;
    table.deviceInfo.deviceName = data.device_name;
    table.deviceInfo.deviceOSVersion = data.os_version;
    table.parentAppInfo.channel = data.channel_name;
    table.parentAppInfo.parentAppEnvironment = data.parentapp_environment;
    table.parentAppInfo.parentAppVersionNumber = data.parentapp_versionnumber;

    table.isRealTable = data.is_real;
    table.playerName = data.player_name;
}

}  // namespace Korvell::Common
