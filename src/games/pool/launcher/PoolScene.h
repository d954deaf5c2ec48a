#pragma once

#include <functional>

namespace Korvell::Engine {
class Scene;
}

namespace Korvell::Games::Pool {

class PoolLauncher;

// The Pool game scene: the launcher object (PoolLauncher with PoolEnvConfig from the
// "pool" section of the scene content), the overlay, and the table a launch ends in
// (the installer: PoolTableInstaller's by default).
struct PoolScene {
    static constexpr const char* Name = "Pool";
    static constexpr const char* Path = "Scenes/Pool";

    using ManagerInstaller = std::function<void(PoolLauncher& launcher)>;
    static void SetManagerInstaller(ManagerInstaller installer);

    static void Build(Engine::Scene& scene);
    // The table screen (panels, texts, popups, sound, camera fit) for the launcher's game
    // manager, after the installer made it.
    static void BuildTableScreen(PoolLauncher& launcher);
    static void Register();
};

}  // namespace Korvell::Games::Pool
