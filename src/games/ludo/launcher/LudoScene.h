#pragma once

#include <functional>

namespace Korvell::Engine {
class Scene;
}

namespace Korvell::Games::Ludo {

class LudoLauncher;

// The Ludo game scene: the launcher object (LudoLauncher with LudoEnvConfig, scene-set
// fields from the "ludo" section of the scene content), the main light and the
// overlay object, and the managers a launch ends in.
struct LudoScene {
    static constexpr const char* Name = "Ludo";
    static constexpr const char* Path = "Scenes/Ludo";

    // Adds the game and practice managers to the scene and points the launcher at
    // them. The default installs LudoLaunchLog for both.
    using ManagerInstaller = std::function<void(LudoLauncher& launcher)>;
    static void SetManagerInstaller(ManagerInstaller installer);

    static void Build(Engine::Scene& scene);
    static void Register();
};

}  // namespace Korvell::Games::Ludo
