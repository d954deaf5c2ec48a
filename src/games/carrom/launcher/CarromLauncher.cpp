/*
 * Turns a platform launch record into a Carrom table and passes it to the game manager, using two
 * pointers that the scene sets after creating the launcher.
 */
#include "games/carrom/launcher/CarromLauncher.h"

#include "common/debugger/Debug.h"
#include "common/launch/DataFromPlatform.h"
#include "common/launch/LaunchStatus.h"
#include "games/carrom/game/GameManager.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/session/Table.h"

namespace Korvell::Games::Carrom {

CarromLauncher::CarromLauncher()
    : GameLauncher({"CarromLauncher", "Carrom", "Loading...", Engine::ScreenOrientation::Portrait}) {}

Common::Configuration::GameEnvConfigBase* CarromLauncher::GameEnvironment() const {
    return environmentConfig;
}

Table CarromLauncher::BuildTable(const Common::DataFromPlatform& data) const {
    Table table;
    // With no environment configuration the table is filled with content version 0.0f, so a table
    // can still be built before environmentConfig is set.
    FillTable(table, data, environmentConfig != nullptr ? environmentConfig->assetBundleVersion : 0.0f);
    table.gamePlayer.playerName = data.player_name;
    table.gamePlayer.userId = data.user_id;
    return table;
}

void CarromLauncher::StartGame(const Common::DataFromPlatform& data) {
    // Null until the scene builder assigns it; the launch is then logged and no table is built.
    if (gameManager != nullptr) {
        gameManager->Initialize(BuildTable(data));
    } else {
        Common::Debugger::Debug::LogError("CarromLauncher : no game manager in the scene");
    }
    Common::LaunchStatus::Show("Connecting...");
}

}  // namespace Korvell::Games::Carrom
