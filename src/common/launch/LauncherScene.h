#pragma once

namespace Korvell::Engine {
class Scene;
}

namespace Korvell::Common {

// The launcher scene: one object holding the EnvironmentConfig and the Launcher, their
// scene-set fields read from the "launcher" section of the scene content.
struct LauncherScene {
    static constexpr const char* Name = "Launcher";
    static constexpr const char* Path = "Scenes/Launcher";

    static void Build(Engine::Scene& scene);
    // Registers the scene with the scene manager.
    static void Register();
};

}  // namespace Korvell::Common
