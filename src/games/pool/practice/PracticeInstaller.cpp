/*
 * Creates the practice manager and connects it to the match's objects. Register stores a callback
 * with PoolScene, and when that runs, Build makes the manager, copies the table and cue link from
 * the launcher's match manager and looks up the cue under the table's root. The bot is added last,
 * if the options ask for it.
 */
#include "games/pool/practice/PracticeInstaller.h"

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "games/pool/cue/CueController.h"
#include "games/pool/game/CueControllerLink.h"
#include "games/pool/game/GameManager.h"
#include "games/pool/launcher/PoolLauncher.h"
#include "games/pool/launcher/PoolScene.h"
#include "games/pool/practice/PracticeBot.h"
#include "games/pool/practice/PracticeGameManager.h"
#include "games/pool/table/PoolTable.h"

namespace Korvell::Games::Pool {

void PracticeInstaller::Register() {
    Register(Options{});
}

void PracticeInstaller::Register(const Options& options) {
    // The options are captured by value, as the callback outlives this call.
    PoolScene::SetPracticeInstaller([options](PoolLauncher& launcher) { Build(launcher, options); });
}

PracticeGameManager* PracticeInstaller::Build(PoolLauncher& launcher, const Options& options) {
    auto* practice = Engine::GameObject::Create("PracticeGameManager")->AddComponent<PracticeGameManager>();
    launcher.practiceGameManager = practice;
    if (GameManager* match = launcher.gameManager) {
        practice->tableManger = match->tableManger;
        practice->cueLink = match->cueLink.get();
    }
    // The cue is searched for under the table, so the table must be set first; without one,
    // cueController stays null and the error below is logged.
    if (practice->tableManger != nullptr && practice->tableManger->objects.root != nullptr) {
        practice->cueController =
            practice->tableManger->objects.root->GetComponentInChildren<Gameplay::CueController>(true);
    }
    if (practice->tableManger == nullptr) {
        Common::Debugger::Debug::LogError("PracticeInstaller : no table in the scene");
    }
    // botIdle wins over bot: with both set, no bot is added.
    if (options.bot && !options.botIdle) {
        practice->gameObject().AddComponent<PracticeBot>()->delaySeconds = options.botDelaySeconds;
    }
    return practice;
}

}  // namespace Korvell::Games::Pool
