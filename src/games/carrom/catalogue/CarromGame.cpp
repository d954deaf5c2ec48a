#include "games/carrom/catalogue/CarromGame.h"

#include "common/launch/GameCatalogue.h"
#include "engine/view/art/GameArt.h"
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
    entry.installView = [] { View::GameArt::Use(CarromSpriteArt::Shared()); };
    Common::GameCatalogue::Add(std::move(entry));
}

}  // namespace Korvell::Games::Carrom
