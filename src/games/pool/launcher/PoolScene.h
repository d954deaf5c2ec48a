#pragma once

#include <functional>

namespace Korvell::Engine {
class Scene;
}

namespace Korvell::Games::Pool {

class PoolLauncher;

// The Pool game scene: the launcher object (PoolLauncher with PoolEnvConfig from the
// "pool" section of the scene content), the overlay, and the table a launch ends in
// (the installer: PoolTableInstaller's by default) with its screen, then the practice
// manager on that table (the practice installer: PracticeInstaller's).
struct PoolScene {
    static constexpr const char* Name = "Pool";
    static constexpr const char* Path = "Scenes/Pool";

    using ManagerInstaller = std::function<void(PoolLauncher& launcher)>;
    static void SetManagerInstaller(ManagerInstaller installer);
    // Runs after the manager installer, on the table it built.
    static void SetPracticeInstaller(ManagerInstaller installer);

    static void Build(Engine::Scene& scene);
    // The table screen (panels, texts, popups, sound, camera fit) for the launcher's game
    // manager, after the installer made it.
    static void BuildTableScreen(PoolLauncher& launcher);
    static void Register();

  private:
    // The practice branch of the scene: its manager, which a practice launch hands the
    // table to (a real launch removes it again).
    static void InstallPractice(PoolLauncher& launcher);
};

}  // namespace Korvell::Games::Pool
