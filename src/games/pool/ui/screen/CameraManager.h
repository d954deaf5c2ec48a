#pragma once

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Korvell::Engine {
class Camera;
}

namespace Korvell::Games::Pool {

// Fits the table camera to a landscape screen: the orthographic size keeps
// `requiredCameraWidth` world units on either side of the table's centre, and never
// drops below `maxCameraWidth`. At start it waits for the landscape (left) orientation
// and one more second; the game manager fits again after every focus change. Main thread.
class CameraManager : public Engine::Component {
  public:
    // Half the width of the meter, table and precision wheel, with a margin.
    float requiredCameraWidth = 12.5f;
    float maxCameraWidth = 9.6f;
    Engine::Camera* gameplayCamera = nullptr;  // the main camera when unset

    void SetFov();

  protected:
    void Start() override;

  private:
    Engine::Routine FitWhenLandscape();
};

}  // namespace Korvell::Games::Pool
