#pragma once

namespace Korvell::Engine {
class Scene;
}

namespace Korvell::Games::Carrom {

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
    static void Register();
};

}  // namespace Korvell::Games::Carrom
