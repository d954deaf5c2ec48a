/*
 * Assembles the pool scene in one pass: the overlay, a root object with the environment settings
 * and the launcher, whatever the installed callback adds, and last the table screen. The order
 * matters, because the screen is built from the game manager the callback may have set on the
 * launcher. An installer therefore has to be in place before the scene manager runs the build.
 */
#include "games/pool/launcher/PoolScene.h"

#include "common/debugger/Debug.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "games/pool/launcher/PoolEnvConfig.h"
#include "games/pool/launcher/PoolLauncher.h"
#include "games/pool/ui/screen/PoolScreenSceneBuilder.h"

namespace Korvell::Games::Pool {

namespace {

PoolScene::ManagerInstaller& Installer() {
    static PoolScene::ManagerInstaller installer;
    return installer;
}

}  // namespace

void PoolScene::SetManagerInstaller(ManagerInstaller installer) {
    Installer() = std::move(installer);
}

void PoolScene::Build(Engine::Scene&) {
    Common::OverlayMessage::CreateInScene();
    Engine::GameObject* root = Engine::GameObject::Create("PoolLauncher");
    auto* environment = root->AddComponent<PoolEnvConfig>();
    std::string error;
    // A failed load is logged and the build goes on with the same component.
    if (!environment->LoadSceneContent(&error)) {
        Common::Debugger::Debug::LogError("Pool scene content : " + error);
    }
    auto* launcher = root->AddComponent<PoolLauncher>();
    launcher->environmentConfig = environment;
    if (Installer()) {
        Installer()(*launcher);
    }
    BuildTableScreen(*launcher);
}

void PoolScene::BuildTableScreen(PoolLauncher& launcher) {
    // The screen around a real match's table; a scene without a game manager has none.
    if (launcher.gameManager != nullptr) {
        PoolScreenSceneBuilder::Build(launcher.gameManager);
    }
}

void PoolScene::Register() {
    Engine::SceneManager::RegisterScene(Name, Path, &PoolScene::Build);
}

}  // namespace Korvell::Games::Pool
