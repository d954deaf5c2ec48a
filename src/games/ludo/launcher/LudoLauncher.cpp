#include "games/ludo/launcher/LudoLauncher.h"

#include "common/config/GameConfig.h"
#include "common/config/SceneContent.h"
#include "common/debugger/Debug.h"
#include "common/debugger/LogMasking.h"
#include "common/extensions/StringExtensions.h"
#include "common/host/ContentPackageError.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/json/JsonRecord.h"
#include "common/launch/DataFromPlatform.h"
#include "common/launch/LaunchStatus.h"
#include "common/launch/Launcher.h"
#include "common/utilities/MobileHaptics.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "games/ludo/launcher/ILudoGameEntry.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/SceneLight.h"
#include "games/ludo/launcher/Table.h"

#include <boost/describe/class.hpp>

#include <algorithm>
#include <cctype>
#include <exception>

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct LudoLauncherSection {
    std::vector<std::string> shadow_free_channels;
};
BOOST_DESCRIBE_STRUCT(LudoLauncherSection, (), (shadow_free_channels))

Engine::Routine RunAfter(float seconds, LudoLauncher* launcher, std::string json) {
    co_await Engine::WaitForSeconds{seconds};
    launcher->PrepareDataAndStart(json);
}

}  // namespace

void LudoLauncher::Start() {
    Engine::Screen& screen = Engine::Platform::screen();
    screen.SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    screen.SetMultiTouchEnabled(false);
    screen.SetOrientation(Engine::ScreenOrientation::Portrait);
    if (Overlaymessages != nullptr) {
        Overlaymessages->SetActive(true);
    }
    Debug::Log("LudoLauncher Start");
    callFromPlatform(Common::Launcher::DATA);
}

void LudoLauncher::callFromPlatform(std::string_view data) {
    Common::LaunchStatus::Show("Connecting...");
    Debug::Log("LudoLauncher callFromPlatform data : " + Common::Debugger::LogMasking::MaskAuthToken(data));
    StartRoutine(RunAfter(2.0f, this, std::string(data)));
}

void LudoLauncher::PrepareDataAndStart(const std::string& json) {
    try {
        std::string error;
        std::optional<Common::DataFromPlatform> parsed =
            Common::Json::Read<Common::DataFromPlatform>(json, &error);
        if (!parsed) {
            Debug::LogError("LudoLauncher PrepareDataAndStart : the launch record could not be read : " +
                            error);
            return;
        }
        Common::DataFromPlatform& data = *parsed;
        if (environmentConfig == nullptr) {
            Debug::LogError(
                "LudoLauncher PrepareDataAndStart : no Ludo environment configuration in the scene");
            return;
        }

        // Exact float equality on purpose: the host must ship the content this build expects.
        if (environmentConfig->assetBundleVersion != data.asset_bundle_version) {
            Debug::LogError("LudoLauncher : " + std::string(Common::ContentPackageError::VersionMismatch));
            Common::NativePlatformCommunicator::SendEventToPlatform(
                Common::ContentPackageError::FromLaunch(data.appID, data.poolID, data.game_name,
                                                        Common::ContentPackageError::VersionMismatch)
                    .GetData());
            return;
        }

        const bool shadowFree =
            std::any_of(shadow_free_channels.begin(), shadow_free_channels.end(), [&](const std::string& c) {
                return Korvell::Common::StringExtensions::IsEqualsIgnoreCase(c, data.channel_name);
            });
        if (lightSource != nullptr) {
            lightSource->shadows = shadowFree ? LightShadows::None : LightShadows::Soft;
        }

        environmentConfig->SetConfig(data.isLogsEnabled);

        if (data.isPracticeGame) {
            data.game_type = "speed";
            data.game_variant = "regular";
        }

        Table table = BuildTable(data);
        Common::BaseTable::config = std::make_shared<Common::Configuration::GameConfig>(data.game_name);
        Common::Utilities::MobileHaptics::SetStatus(Common::BaseTable::config->IsVibrationOn());

        if (data.isPracticeGame) {
            table.isPracticeTable = true;
            if (ludoPracticeGameManager != nullptr) {
                ludoPracticeGameManager->Initialize(table);
            } else {
                Debug::LogError("LudoLauncher : no practice manager in the scene");
            }
            if (ludoGameManager != nullptr) {
                ludoGameManager->Disable();
            }
        } else {
            if (ludoGameManager != nullptr) {
                ludoGameManager->Initialize(table);
            } else {
                Debug::LogError("LudoLauncher : no game manager in the scene");
            }
            Common::LaunchStatus::Show("Connecting...");
        }

        Engine::Settings::SetString("EDITOR_NAME", data.player_name);
        Engine::Settings::Save();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("LudoLauncher PrepareDataAndStart failed : ") + e.what());
    } catch (...) {
        Debug::LogError("LudoLauncher PrepareDataAndStart failed");
    }
}

Table LudoLauncher::BuildTable(const Common::DataFromPlatform& data) const {
    Table table;
    Common::GameDefinition& def = table.gameDefinition;
    def.gameId = data.game_id;
    def.betAmount = data.bet_amount;
    def.winAmount = data.winning_amount;
    def.poolID = data.poolID;
    def.appID = data.appID;
    def.gameTypePlatform = Lower(data.game_type);
    def.gameVariant = Lower(data.game_variant);
    def.gameType = def.gameTypePlatform + "_" + def.gameVariant;
    def.gameName = Lower(data.game_name);
    def.authToken = data.auth_token;
    def.assetBundleVersion = environmentConfig != nullptr ? environmentConfig->assetBundleVersion : 0.0f;
    def.players = data.player_count;
    def.runnerupAmount = data.runnerup_amount;
    def.poolName = data.poolName;
    def.player_count = data.player_count;
    def.awsAlbCookie = data.awsAlbCookie;
    def.numberOfWinners = data.number_of_winners;

    table.deviceInfo.deviceId = data.device_id;
    table.deviceInfo.deviceName = data.device_name;
    table.deviceInfo.deviceOSVersion = data.os_version;
    table.parentAppInfo.channel = data.channel_name;
    table.parentAppInfo.parentAppEnvironment = data.parentapp_environment;
    table.parentAppInfo.parentAppVersionNumber = data.parentapp_versionnumber;

    table.gamePlayer.playerName = data.player_name;
    table.gamePlayer.userId = data.user_id;
    table.gamePlayer.profilePicture = data.profilePic;
    table.gamePlayer.playerState = data.player_state;

    table.isRealTable = data.is_real;
    table.playerName = data.player_name;
    table.userID = data.user_id;
    table.playerType = data.player_type;
    return table;
}

bool LudoLauncher::LoadSceneContent(std::string* error) {
    const std::optional<std::string> text = Common::Configuration::SceneContent::SectionText("ludo");
    if (!text) {
        if (error != nullptr) {
            *error = "the scene content has no \"ludo\" section";
        }
        return false;
    }
    std::string readError;
    const std::optional<LudoLauncherSection> section =
        Common::Json::Read<LudoLauncherSection>(*text, &readError);
    if (!section) {
        if (error != nullptr) {
            *error = "ludo: " + readError;
        }
        return false;
    }
    shadow_free_channels = section->shadow_free_channels;
    return true;
}

}  // namespace Korvell::Games::Ludo
