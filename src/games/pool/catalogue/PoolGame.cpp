/*
 * Fills one catalogue entry with Pool's name, settings and callbacks. Register only stores the
 * callbacks; scenes, bots and view are set up when one of them is run.
 */
#include "games/pool/catalogue/PoolGame.h"

#include "common/launch/GameCatalogue.h"
#include "games/pool/game/PoolTableInstaller.h"
#include "games/pool/launcher/PoolEnvConfig.h"
#include "games/pool/launcher/PoolScene.h"
#include "games/pool/practice/PracticeInstaller.h"
#include "games/pool/view/PoolTableView.h"

namespace Korvell::Games::Pool {

void PoolGame::Register() {
    Common::GameEntry entry;
    entry.name = "pool";
    entry.section = PoolEnvConfig::Section;
    entry.orientation = Engine::ScreenOrientation::LandscapeLeft;
    entry.registerScenes = [] {
        PoolScene::Register();
        PoolTableInstaller::Register();
        PracticeInstaller::Register();
    };
    entry.resetActive = [] { PoolEnvConfig::ResetActive(); };
    // Registers both installers again, this time with a bot. Each has its own Options type, so the
    // idle setting is copied into both.
    entry.installBots = [](const Common::GameBotOptions& bots) {
        PoolTableInstaller::Options options;
        options.bot = true;
        options.botIdle = bots.idle;
        PoolTableInstaller::Register(options);
        PracticeInstaller::Options practice;
        practice.bot = true;
        practice.botIdle = bots.idle;
        PracticeInstaller::Register(practice);
    };
    entry.installView = [] { PoolTableView::Install(); };
    // The entry is moved away here, so every field has to be set before this line.
    Common::GameCatalogue::Add(std::move(entry));
}

}  // namespace Korvell::Games::Pool
