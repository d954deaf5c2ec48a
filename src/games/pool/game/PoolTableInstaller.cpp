/*
 * Builds the match's objects in the scene and wires them together: table, game manager, then cue.
 * Register only hands over a callback; Build does the work when that callback runs with a
 * launcher. The cue link sits between the cue controller and both the table and the manager, while
 * the cue's outgoing events return to the manager through callbacks on its host.
 */
#include "games/pool/game/PoolTableInstaller.h"

#include "common/dispatch/MainThreadDispatcher.h"
#include "engine/core/GameObject.h"
#include "games/pool/cue/CueController.h"
#include "games/pool/cue/CueStick.h"
#include "games/pool/game/CueControllerLink.h"
#include "games/pool/game/GameManager.h"
#include "games/pool/physics/PoolEffects.h"
#include "games/pool/scene/PoolCueScene.h"
#include "games/pool/launcher/PoolLauncher.h"
#include "games/pool/launcher/PoolScene.h"
#include "games/pool/scene/PoolTableScene.h"
#include "games/pool/table/PoolTable.h"

namespace Korvell::Games::Pool {

void PoolTableInstaller::Register() {
    Register(Options{});
}

void PoolTableInstaller::Register(const Options& options) {
    // The options are captured by value, so the callback does not depend on the caller's object
    // staying alive.
    PoolScene::SetManagerInstaller([options](PoolLauncher& launcher) { Build(launcher, options); });
}

void PoolTableInstaller::Build(PoolLauncher& launcher, const Options&) {
    Common::MainThreadDispatcher::CreateInScene();
    PoolTableObjects objects = PoolTableScene::Build();
    auto* table = objects.root->AddComponent<Gameplay::PoolTable>();
    table->objects = objects;
    auto* manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->tableManger = table;
    // Set before the cue is built, so the launcher has its manager even when Build returns early
    // below.
    launcher.gameManager = manager;

    // The cue: its frames go out through the game manager, its aim target reaches the
    // table's contact guarantee, and the eight waits for its pocket call.
    manager->cueLink = std::make_shared<CueControllerLink>();
    // The link has to exist before this call, because the cue scene is built on the table view it
    // provides; the controller is attached to it afterwards.
    PoolCueObjects cue = PoolCueScene::Build(objects, manager->cueLink->cueTable());
    // Without a controller the manager's and the table's cue pointers are left unset.
    if (cue.controller == nullptr) {
        return;
    }
    manager->cueLink->Attach(cue.controller);
    manager->cueController = manager->cueLink.get();
    table->cueController = manager->cueLink.get();
    // The callbacks hold the manager weakly, so a cue event arriving after the manager is gone is
    // dropped.
    auto ref = Engine::WeakRef<GameManager>(manager);
    auto& host = cue.controller->host;
    host.sendAimChange = [ref](const AimChangeEventData& aim) {
        if (auto* m = ref.get()) {
            m->SendAimChange(aim);
        }
    };
    host.sendStrike = [ref](const StrikeEventData& strike) {
        if (auto* m = ref.get()) {
            m->SendStrike(strike);
        }
    };
    host.sendClientLog = [ref](const std::string& data, const std::string& trigger) {
        if (auto* m = ref.get()) {
            m->Match().SendClientLog(data, trigger);
        }
    };
    // True while the active player is on the eight and no pocket is selected; selecting one turns
    // it false, and so does a missing manager.
    host.isAwaitingPocketCall = [ref] {
        auto* m = ref.get();
        return m != nullptr && m->table().ActiveAssignedBall() == BallType::Ball8 && !m->IsPocketSelected();
    };
    if (cue.stick != nullptr) {
        auto tableRef = Engine::WeakRef<Gameplay::PoolTable>(table);
        // Passes each predicted contact from the stick to the table, again through a weak
        // reference.
        cue.stick->OnPredictedCollisionUpdated.AddListener(
            [tableRef](Engine::Physics3D::Collider* collider, Engine::Vector3 at) {
                if (auto* t = tableRef.get()) {
                    t->PredictedCollisionUpdated(collider, at);
                }
            });
    }
}

}  // namespace Korvell::Games::Pool
