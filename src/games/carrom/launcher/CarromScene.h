#pragma once

#include "games/carrom/scene/CarromBoardSceneBuilder.h"

namespace Korvell::Engine {
class Camera;
class Scene;
}  // namespace Korvell::Engine

namespace Korvell::Games::Carrom {

class GameManager;
class GamePlayUIManager;

// The table's pieces as the scene builds them.
struct CarromTable {
    Engine::Camera* camera = nullptr;
    CarromBoardScene board;
    GamePlayUIManager* screen = nullptr;
    GameManager* manager = nullptr;
};

// The Carrom game scene: the launcher object (CarromLauncher with CarromEnvConfig from the
// "carrom" section of the scene content), the overlay, the main-thread dispatcher, the
// table camera, the board with its striker and view model (its sounds and vibration
// through the table's sound player), the table screen with its popups and sound, and
// the game manager the launcher hands a launch to, driving the screen
// (GameManager::uiManager). Main thread.
struct CarromScene {
    static constexpr const char* Name = "Carrom";
    static constexpr const char* Path = "Scenes/Carrom";

    static void Build(Engine::Scene& scene);
    // The table without the launcher, overlay and dispatcher: camera, board, screen and
    // the game manager wired to them (what a test drives with a table of its own).
    static CarromTable BuildTable();
    static void Register();
};

}  // namespace Korvell::Games::Carrom
