/*
 * Turns a platform launch record into a Pool table and hands it to one of two managers. StartGame
 * builds the table, then branches on the practice flag; a missing manager is logged and the launch
 * stops there.
 */
#include "games/pool/launcher/PoolLauncher.h"

#include "common/debugger/Debug.h"
#include "common/launch/DataFromPlatform.h"
#include "common/launch/LaunchStatus.h"
#include "common/launch/Launcher.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/core/GameObject.h"
#include "games/pool/game/GameManager.h"
#include "games/pool/launcher/PoolEnvConfig.h"
#include "games/pool/practice/PracticeGameManager.h"
#include "games/pool/session/Table.h"

namespace Korvell::Games::Pool {

using Common::Debugger::Debug;

PoolLauncher::PoolLauncher()
    : GameLauncher({"PoolLauncher", "Pool", "Loading...", Engine::ScreenOrientation::LandscapeLeft}) {}

Common::Configuration::GameEnvConfigBase* PoolLauncher::GameEnvironment() const {
    return environmentConfig;
}

void PoolLauncher::OnSceneStart() {
    gameType = Common::Launcher::gameType;
    // The overlay is optional; without one the game type is still stored.
    if (auto* overlay = Common::OverlayMessage::GetInstance()) {
        overlay->setLoaderImage(gameType);
    }
}

Table PoolLauncher::BuildTable(const Common::DataFromPlatform& data) const {
    Table table;
    // Without an environment configuration the asset bundle version falls back to 0.
    FillTable(table, data, environmentConfig != nullptr ? environmentConfig->assetBundleVersion : 0.0f);
    // This must follow FillTable, since it overwrites the game type with a field of the filled
    // definition.
    if (data.isPracticeGame) {
        // A practice table's service key is the platform type alone.
        table.gameDefinition.gameType = table.gameDefinition.gameTypePlatform;
    }
    table.gamePlayer.playerName = data.player_name;
    table.gamePlayer.userId = data.user_id;
    return table;
}

void PoolLauncher::StartGame(const Common::DataFromPlatform& data) {
    Common::LaunchStatus::Show("Connecting...");
    Table table = BuildTable(data);
    if (data.isPracticeGame) {
        // Set on the local table before either manager receives it.
        table.isPracticeTable = true;
        if (gameManager != nullptr) {
            // The game manager still gets the practice table, so code reading its table() sees the
            // right one, but it is disabled and Initialize is not called.
            gameManager->InitializePracticeTable(table);
            gameManager->SetEnabled(false);
        }
        if (practiceGameManager != nullptr) {
            practiceGameManager->Initialize(table);
        } else {
            Debug::LogError("PoolLauncher : no practice manager in the scene");
        }
        return;
    }
    // A real match removes the practice manager for good. The pointer is cleared with it, so a
    // later practice launch on this launcher would take the error branch above instead of using a
    // destroyed object.
    if (practiceGameManager != nullptr) {
        Engine::GameObject::Destroy(&practiceGameManager->gameObject());
        practiceGameManager = nullptr;
    }
    if (gameManager != nullptr) {
        gameManager->Initialize(table);
    } else {
        Debug::LogError("PoolLauncher : no game manager in the scene");
    }
}

}  // namespace Korvell::Games::Pool
