/*
 * Describes Ludo to the game catalogue as one entry, whose callbacks defer the work on scenes,
 * configuration, bots and view until they are called.
 */
#include "games/ludo/catalogue/LudoGame.h"

#include "common/launch/GameCatalogue.h"
#include "games/ludo/game/LudoTableScene.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/LudoScene.h"
#include "games/ludo/view/LudoTableView.h"

namespace Korvell::Games::Ludo {

void LudoGame::Register() {
    Common::GameEntry entry;
    entry.name = "ludo";
    entry.section = LudoEnvConfig::Section;
    entry.orientation = Engine::ScreenOrientation::Portrait;
    entry.registerScenes = [] {
        LudoScene::Register();
        LudoTableScene::Register();
    };
    entry.resetActive = [] { LudoEnvConfig::ResetActive(); };
    // Registers the table scene with its bot switched on, carrying over the idle and
    // leave-after-rolls settings; the scene registration above uses the default options.
    entry.installBots = [](const Common::GameBotOptions& bots) {
        LudoTableScene::Options table;
        table.bot = true;
        table.botIdle = bots.idle;
        table.botLeaveAfterRolls = bots.leaveAfterRolls;
        LudoTableScene::Register(table);
    };
    entry.installView = [] { LudoTableView::Install(); };
    Common::GameCatalogue::Add(std::move(entry));
}

}  // namespace Korvell::Games::Ludo
