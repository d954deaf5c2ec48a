#include "games/pool/game/PoolTableInstaller.h"

#include "common/dispatch/MainThreadDispatcher.h"
#include "engine/core/GameObject.h"
#include "games/pool/game/GameManager.h"
#include "games/pool/launcher/PoolLauncher.h"
#include "games/pool/launcher/PoolScene.h"
#include "games/pool/scene/PoolTableScene.h"
#include "games/pool/table/PoolTable.h"

namespace Korvell::Games::Pool {

void PoolTableInstaller::Register() {
    Register(Options{});
}

void PoolTableInstaller::Register(const Options& options) {
    PoolScene::SetManagerInstaller([options](PoolLauncher& launcher) { Build(launcher, options); });
}

void PoolTableInstaller::Build(PoolLauncher& launcher, const Options&) {
    Common::MainThreadDispatcher::CreateInScene();
    PoolTableObjects objects = PoolTableScene::Build();
    auto* table = objects.root->AddComponent<Gameplay::PoolTable>();
    table->objects = objects;
    auto* manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->tableManger = table;
    launcher.gameManager = manager;
}

}  // namespace Korvell::Games::Pool
