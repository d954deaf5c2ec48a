/*
 * Turns an accepted platform record into a Ludo table and hands it to the manager that should play
 * it. OnRecordAccepted adjusts the scene light and rewrites practice records in place; StartGame
 * then receives the record as const, builds the table and chooses the practice or the real
 * manager. The pointers to managers, light and configuration are set from outside and may be null,
 * so each is tested before use. The shadow-free channels come from the scene content and must be
 * loaded before a record arrives to have any effect on it.
 */
#include "games/ludo/launcher/LudoLauncher.h"

#include "common/config/SceneSection.h"
#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "common/launch/DataFromPlatform.h"
#include "common/launch/LaunchStatus.h"
#include "engine/core/GameObject.h"
#include "games/ludo/launcher/ILudoGameEntry.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/SceneLight.h"
#include "games/ludo/launcher/Table.h"

#include <boost/describe/class.hpp>

#include <algorithm>

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;

struct LudoLauncherSection {
    std::vector<std::string> shadow_free_channels;
};
BOOST_DESCRIBE_STRUCT(LudoLauncherSection, (), (shadow_free_channels))

}  // namespace

LudoLauncher::LudoLauncher()
    : GameLauncher({"LudoLauncher", "Ludo", "Connecting...", Engine::ScreenOrientation::Portrait}) {}

Common::Configuration::GameEnvConfigBase* LudoLauncher::GameEnvironment() const {
    return environmentConfig;
}

void LudoLauncher::OnSceneStart() {
    if (Overlaymessages != nullptr) {
        Overlaymessages->SetActive(true);
    }
    Debug::Log("LudoLauncher Start");
}

void LudoLauncher::OnRecordAccepted(Common::DataFromPlatform& data) {
    // An empty channel list matches nothing, so the light then gets soft shadows.
    const bool shadowFree =
        std::any_of(shadow_free_channels.begin(), shadow_free_channels.end(), [&](const std::string& c) {
            return Korvell::Common::StringExtensions::IsEqualsIgnoreCase(c, data.channel_name);
        });
    if (lightSource != nullptr) {
        // Set on each record in both directions, so a shadow-free channel does not leave shadows
        // off for the next launch.
        lightSource->shadows = shadowFree ? LightShadows::None : LightShadows::Soft;
    }
    if (data.isPracticeGame) {
        // Overwrites whatever mode the platform sent, so a practice has the same type and variant
        // every time.
        data.game_type = "speed";
        data.game_variant = "regular";
    }
}

void LudoLauncher::StartGame(const Common::DataFromPlatform& data) {
    Table table = BuildTable(data);
    if (data.isPracticeGame) {
        // BuildTable does not mark practice tables, so the flag must be set before the table is
        // handed over.
        table.isPracticeTable = true;
        if (ludoPracticeGameManager != nullptr) {
            ludoPracticeGameManager->Initialize(table);
        } else {
            Debug::LogError("LudoLauncher : no practice manager in the scene");
        }
        // Both managers share one scene, so the real one is switched off for a practice, even when
        // no practice manager was found.
        if (ludoGameManager != nullptr) {
            ludoGameManager->Disable();
        }
        // A practice ends here and does not reach the "Connecting..." status below.
        return;
    }
    if (ludoGameManager != nullptr) {
        ludoGameManager->Initialize(table);
    } else {
        Debug::LogError("LudoLauncher : no game manager in the scene");
    }
    Common::LaunchStatus::Show("Connecting...");
}

Table LudoLauncher::BuildTable(const Common::DataFromPlatform& data) const {
    Table table;
    // Without a configuration the table carries content version 0. The shared fields are filled
    // first, and the lines below add the ones Ludo sets itself.
    FillTable(table, data, environmentConfig != nullptr ? environmentConfig->assetBundleVersion : 0.0f);
    Common::GameDefinition& def = table.gameDefinition;
    def.runnerupAmount = data.runnerup_amount;
    def.poolName = data.poolName;
    def.player_count = data.player_count;
    def.awsAlbCookie = data.awsAlbCookie;
    def.numberOfWinners = data.number_of_winners;

    table.gamePlayer.playerName = data.player_name;
    table.gamePlayer.userId = data.user_id;
    table.gamePlayer.profilePicture = data.profilePic;
    table.gamePlayer.playerState = data.player_state;
    // The user id is stored twice: the status events read table.userID, while gamePlayer keeps its
    // own copy.
    table.userID = data.user_id;
    table.playerType = data.player_type;
    return table;
}

bool LudoLauncher::LoadSceneContent(std::string* error) {
    const std::optional<LudoLauncherSection> section =
        Common::Configuration::ReadSceneSection<LudoLauncherSection>(LudoEnvConfig::Section, error);
    if (!section) {
        return false;
    }
    // Reached only after a successful read, so a failure keeps the earlier list and returns false,
    // with the error text left to ReadSceneSection.
    shadow_free_channels = section->shadow_free_channels;
    return true;
}

}  // namespace Korvell::Games::Ludo
