/*
 * Builds the Ludo scene in code: a light, an inactive overlay, and a root object whose launcher is
 * pointed at both and at its configuration component. The order in Build matters, because the
 * manager installer receives the launcher after its references are set and its content load has
 * been tried. A content load that fails is logged and the build carries on with the next step.
 */
#include "games/ludo/launcher/LudoScene.h"

#include "common/debugger/Debug.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/LudoLaunchLog.h"
#include "games/ludo/launcher/LudoLauncher.h"
#include "games/ludo/launcher/SceneLight.h"

namespace Korvell::Games::Ludo {
namespace {

// The function-local static is constructed on first use, so an installer can be set even during
// the static initialisation of another source file.
LudoScene::ManagerInstaller& Installer() {
    static LudoScene::ManagerInstaller installer;
    return installer;
}

void InstallLaunchLog(LudoLauncher& launcher) {
    auto* log = Engine::GameObject::Create("LudoGameManager")->AddComponent<LudoLaunchLog>();
    launcher.ludoGameManager = log;
    launcher.ludoPracticeGameManager = log;
}

}  // namespace

void LudoScene::SetManagerInstaller(ManagerInstaller installer) {
    Installer() = std::move(installer);
}

void LudoScene::Build(Engine::Scene&) {
    using Common::Debugger::Debug;
    Engine::GameObject* light = Engine::GameObject::Create("Directional Light");
    SceneLight* sceneLight = light->AddComponent<SceneLight>();

    // The overlay object starts inactive; the launcher activates it at scene start.
    Engine::GameObject* overlay = &Common::OverlayMessage::CreateInScene()->gameObject();
    overlay->SetActive(false);

    Engine::GameObject* root = Engine::GameObject::Create("LudoLauncher");
    auto* environment = root->AddComponent<LudoEnvConfig>();
    std::string error;
    if (!environment->LoadSceneContent(&error)) {
        Debug::LogError("Ludo scene content : " + error);
    }
    auto* launcher = root->AddComponent<LudoLauncher>();
    launcher->environmentConfig = environment;
    launcher->lightSource = sceneLight;
    launcher->Overlaymessages = overlay;
    if (!launcher->LoadSceneContent(&error)) {
        Debug::LogError("Ludo scene content : " + error);
    }
    // An empty std::function tests false, so setting an empty installer brings the default back.
    if (Installer()) {
        Installer()(*launcher);
    } else {
        InstallLaunchLog(*launcher);
    }
}

void LudoScene::Register() {
    Engine::SceneManager::RegisterScene(Name, Path, &LudoScene::Build);
}

}  // namespace Korvell::Games::Ludo
