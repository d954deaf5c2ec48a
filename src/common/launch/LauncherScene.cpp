/*
 * Builds the launcher scene in code: an overlay, then one root object that carries both the
 * environment configuration and the launcher. Register ties Build to the scene's name and path in
 * the scene manager, and has to run before that scene can be loaded.
 */
#include "common/launch/LauncherScene.h"

#include "common/config/EnvironmentConfig.h"
#include "common/debugger/Debug.h"
#include "common/launch/Launcher.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace Korvell::Common {

void LauncherScene::Build(Engine::Scene&) {
    OverlayMessage::CreateInScene();
    Engine::GameObject* root = Engine::GameObject::Create("Launcher");
    auto* environment = root->AddComponent<Configuration::EnvironmentConfig>();
    Engine::GameObject* label = Engine::GameObject::Create("IdentifierText");
    label->SetParent(root, false);
    environment->identifierText = label->AddComponent<Engine::Text>();
    std::string error;
    // A failed read is logged and building goes on, so the launcher still exists to receive a
    // record.
    if (!environment->LoadSceneContent(&error)) {
        Debugger::Debug::LogError("Launcher scene content : " + error);
    }
    auto* launcher = root->AddComponent<Launcher>();
    // Linked by hand: without this pointer PrepareDataAndStart logs an error and leaves the
    // environment unset.
    launcher->environmentConfig = environment;
    // After a failure here the scene list stays empty, so a launch from the build finds no match
    // and logs that.
    if (!launcher->LoadSceneContent(&error)) {
        Debugger::Debug::LogError("Launcher scene content : " + error);
    }
}

void LauncherScene::Register() {
    Engine::SceneManager::RegisterScene(Name, Path, &LauncherScene::Build);
}

}  // namespace Korvell::Common
