#pragma once

namespace Korvell::Engine {
class Scene;
}

namespace Korvell::Games::Carrom {

// The Carrom game scene: the launcher object (CarromLauncher with CarromEnvConfig from the
// "carrom" section of the scene content), the overlay, the main-thread dispatcher, the
// board with its striker and view model, and the game manager the launcher hands a
// launch to. The table screen plugs into the manager (GameManager::uiManager). Main thread.
struct CarromScene {
    static constexpr const char* Name = "Carrom";
    static constexpr const char* Path = "Scenes/Carrom";

    static void Build(Engine::Scene& scene);
    static void Register();
};

}  // namespace Korvell::Games::Carrom
