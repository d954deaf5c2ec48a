#include "games/carrom/launcher/CarromScene.h"

#include "common/debugger/Debug.h"
#include "common/dispatch/MainThreadDispatcher.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "games/carrom/game/GameManager.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/launcher/CarromLauncher.h"
#include "games/carrom/scene/CarromBoardSceneBuilder.h"
#include "games/carrom/view/CarromBoardView.h"

namespace Korvell::Games::Carrom {

void CarromScene::Build(Engine::Scene&) {
    Common::OverlayMessage::CreateInScene();
    Common::MainThreadDispatcher::CreateInScene();
    const CarromBoardScene board = CarromBoardSceneBuilder::Build();
    if (board.root != nullptr) {
        board.root->AddComponent<CarromBoardView>()->board = board.board;
    }
    auto* manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->boardManager = board.board;
    manager->strikerManager = board.strikerManager;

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
