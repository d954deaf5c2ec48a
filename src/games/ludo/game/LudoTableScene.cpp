/*
 * Installs a builder that assembles the table scene and wires its parts together by raw pointers.
 * Build creates the parts in order of dependence: board and dice first, then the screen that needs
 * both, then the game manager that is given all three, and last the practice manager, which shares
 * the same board and screen. The launcher is pointed at both managers, so later launches can reach
 * them. Bots are added only when the options ask for them.
 */
#include "games/ludo/game/LudoTableScene.h"

#include "common/dispatch/MainThreadDispatcher.h"
#include "engine/core/GameObject.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/board/LudoBoardSceneBuilder.h"
#include "games/ludo/dice/DiceStageDriver.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/game/LudoBot.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/launcher/LudoLauncher.h"
#include "games/ludo/launcher/LudoScene.h"
#include "games/ludo/practice/LudoPracticeBot.h"
#include "games/ludo/practice/LudoPracticeGameManager.h"
#include "games/ludo/ui/screen/CameraManager.h"
#include "games/ludo/ui/screen/LudoScreenSceneBuilder.h"
#include "games/ludo/ui/sound/LudoSoundSceneBuilder.h"

namespace Korvell::Games::Ludo {

void LudoTableScene::Register(const Options& options) {
    // The options are captured by value because the installer runs later, when the caller's object
    // may be gone.
    LudoScene::SetManagerInstaller([options](LudoLauncher& launcher) { Build(launcher, options); });
}

void LudoTableScene::Build(LudoLauncher& launcher, const Options& options) {
    Common::MainThreadDispatcher::CreateInScene();
    BoardManager* board = LudoBoardSceneBuilder::Build();
    // The seed reaches the dice whether or not a bot is requested, so options.botSeed matters for
    // plain tables too.
    auto* dice = Engine::GameObject::Create("RecordableDice")->AddComponent<DiceStageDriver>(options.botSeed);
    // The table screen and, above it on the same canvas, the popups; the board's
    // pawn-choice popup and haptics go to the screen (real and practice tables alike).
    GamePlayUIManager* ui = LudoScreenSceneBuilder::BuildWithPopups(board, dice);
    Engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();

    Engine::GameObject* root = Engine::GameObject::Create("LudoGameManager");
    auto* manager = root->AddComponent<LudoGameManager>();
    // AddComponent takes no arguments here, so the collaborators are handed over as fields
    // straight after creation, before the launcher learns of the manager.
    manager->uiManager = ui;
    manager->boardManager = board;
    manager->recordableDiceManager = dice;
    manager->reportIssueScreen = ui->reportIssue;  // the report screen's form, built with the popups
    launcher.ludoGameManager = manager;
    // The table's sound cues (board, dice, turns) through the stored sound switch.
    LudoSoundSceneBuilder::Build(root);

    auto* practice =
        Engine::GameObject::Create("LudoPracticeGameManager")->AddComponent<LudoPracticeGameManager>();
    practice->gamePlayUIManager = ui;
    practice->boardManager = board;
    practice->ludoGameManager = manager;
    launcher.ludoPracticeGameManager = practice;

    if (options.bot) {
        auto* bot = root->AddComponent<LudoBot>();
        bot->uiManager = ui;
        bot->boardManager = board;
        bot->delaySeconds = options.botDelaySeconds;
        bot->seed = options.botSeed;
        bot->idle = options.botIdle;
        bot->leaveAfterRolls = options.botLeaveAfterRolls;
        // The practice bot takes only the delay. The seed, the idle switch and the roll limit
        // apply to the real table's bot alone.
        practice->gameObject().AddComponent<LudoPracticeBot>()->delaySeconds = options.botDelaySeconds;
    }
}

}  // namespace Korvell::Games::Ludo
