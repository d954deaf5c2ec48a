/*
 * Assembles the Carrom scene in two stages. BuildTable creates the camera, board, screen and game
 * manager and joins them through raw pointers; Build puts the overlay and dispatcher in place
 * first, then adds the launcher that feeds the manager. Register gives Build to the scene manager
 * under the scene's name and path.
 */
#include "games/carrom/launcher/CarromScene.h"

#include "common/debugger/Debug.h"
#include "common/dispatch/MainThreadDispatcher.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "games/carrom/game/GameManager.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/launcher/CarromLauncher.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/scene/CarromBoardSceneBuilder.h"
#include "games/carrom/ui/screen/CarromScreenSceneBuilder.h"
#include "games/carrom/ui/screen/GamePlayUIManager.h"
#include "games/carrom/ui/sound/SoundManager.h"
#include "games/carrom/view/CarromBoardView.h"

namespace Korvell::Games::Carrom {

CarromTable CarromScene::BuildTable() {
    CarromTable table;
    // The table camera; the screen's camera manager fits and turns it.
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    table.camera = cameraObject->AddComponent<Engine::Camera>();
    table.board = CarromBoardSceneBuilder::Build();
    // The root and the board are tested separately, so a root without a board still gets a view,
    // whose board pointer is then null.
    if (table.board.root != nullptr) {
        table.board.root->AddComponent<CarromBoardView>()->board = table.board.board;
    }
    if (table.board.board != nullptr) {
        table.board.board->effects = SoundManager::BoardEffects();
    }
    // Needs the camera created above, since the screen is built around it.
    table.screen = CarromScreenSceneBuilder::Build(table.camera);
    table.manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // These references are still null while GameManager's constructor runs, so it can't use them.
    table.manager->boardManager = table.board.board;
    table.manager->strikerManager = table.board.strikerManager;
    table.manager->uiManager = table.screen;
    return table;
}

void CarromScene::Build(Engine::Scene&) {
    Common::OverlayMessage::CreateInScene();
    Common::MainThreadDispatcher::CreateInScene();
    GameManager* manager = BuildTable().manager;

    Engine::GameObject* root = Engine::GameObject::Create("CarromLauncher");
    auto* environment = root->AddComponent<CarromEnvConfig>();
    std::string error;
    // A failed load is logged and the build goes on. The launcher still gets this component, so
    // its tables take whatever assetBundleVersion it then holds.
    if (!environment->LoadSceneContent(&error)) {
        Common::Debugger::Debug::LogError("Carrom scene content : " + error);
    }
    auto* launcher = root->AddComponent<CarromLauncher>();
    launcher->environmentConfig = environment;
    launcher->gameManager = manager;
}

void CarromScene::Register() {
    Engine::SceneManager::RegisterScene(Name, Path, &CarromScene::Build);
}

}  // namespace Korvell::Games::Carrom
