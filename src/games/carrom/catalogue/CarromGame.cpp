/*
 * Builds one catalogue entry from plain values and three callbacks, then moves it into the
 * catalogue. The scene, the bot and the art are reached only from inside callbacks, so registering
 * creates no scene object.
 */
#include "games/carrom/catalogue/CarromGame.h"

#include "common/launch/GameCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/view/art/GameArt.h"
#include "games/carrom/game/CarromBot.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/launcher/CarromScene.h"
#include "games/carrom/view/CarromSpriteArt.h"

namespace Korvell::Games::Carrom {

void CarromGame::Register() {
    Common::GameEntry entry;
    entry.name = "carrom";
    entry.section = CarromEnvConfig::Section;
    entry.orientation = Engine::ScreenOrientation::Portrait;
    entry.registerScenes = [] { CarromScene::Register(); };
    entry.resetActive = [] { CarromEnvConfig::ResetActive(); };
    // The inner builder copies the options because it runs when the scene is built, after this
    // reference may be gone.
    entry.installBots = [](const Common::GameBotOptions& bots) {
        // The same scene, with a bot that plays the local seat through the striker's
        // touch input.
        Engine::SceneManager::RegisterScene(CarromScene::Name, CarromScene::Path, [bots](Engine::Scene& scene) {
            CarromScene::Build(scene);
            auto* bot = Engine::GameObject::Create("CarromBot")->AddComponent<CarromBot>();
            bot->idle = bots.idle;
            // The shared option is counted in rolls; here each own strike counts as one, and a
            // negative number means the bot stays.
            bot->leaveAfterStrikes = bots.leaveAfterRolls;
        });
    };
    entry.installView = [] { View::GameArt::Use(CarromSpriteArt::Shared()); };
    Common::GameCatalogue::Add(std::move(entry));
}

}  // namespace Korvell::Games::Carrom
