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

void CarromScene::Build(Engine::Scene&) {
    Common::OverlayMessage::CreateInScene();
    Common::MainThreadDispatcher::CreateInScene();
    // The table camera; the screen's camera manager fits and turns it.
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    const CarromBoardScene board = CarromBoardSceneBuilder::Build();
    if (board.root != nullptr) {
        board.root->AddComponent<CarromBoardView>()->board = board.board;
    }
    if (board.board != nullptr) {
        board.board->effects = SoundManager::BoardEffects();
    }
    GamePlayUIManager* screen = CarromScreenSceneBuilder::Build(camera);
    auto* manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->boardManager = board.board;
    manager->strikerManager = board.strikerManager;
    manager->uiManager = screen;

    Engine::GameObject* root = Engine::GameObject::Create("CarromLauncher");
    auto* environment = root->AddComponent<CarromEnvConfig>();
    std::string error;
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
