#pragma once

#include "engine/core/Component.h"

namespace Korvell::Engine {
class Camera;
class SpriteRenderer;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

// Fits the table camera to the screen once the screen is in portrait: the orthographic
// size keeps `requiredCameraWidth` world units across (never below `maxCameraWidth`),
// the background sprite fills the height, and the dice camera's field of view follows
// its distance from the table camera. Runs once, at start. Main thread.
class CameraManager : public Engine::Component {
  public:
    Engine::Camera* tableCamera = nullptr;  // the main camera when unset
    Engine::Camera* diceCamera = nullptr;
    Engine::SpriteRenderer* background = nullptr;
    float requiredCameraWidth = 5.4f;
    float maxCameraWidth = 9.6f;
    float cameraDistanceMultiplier = 1.0f;
    float camera3DFovMultiplier = 1.0f;

    // The fit itself (what the start routine does after its waits).
    void Fit();
    bool fitted() const { return fitted_; }

  protected:
    void Start() override;

  private:
    Engine::Routine FitWhenPortrait();
    bool fitted_ = false;
};

}  // namespace Korvell::Games::Ludo
