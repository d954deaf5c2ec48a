#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "games/carrom/protocol/PlayerSide.h"

namespace Korvell::Engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace Korvell::Engine

namespace Korvell::Games::Carrom {

// The table camera: keeps `requiredCamWidth` of the world across the screen (never a
// smaller view than `minOrthographicSize`), scales the background to fill the view, and
// turns the camera (with `CamAlignedObjs`) half round for the Top player, so each player
// sees their own baseline at the bottom. Fits at start and at every pause or resume.
// Main thread.
class CameraManager : public Engine::Component {
  public:
    float requiredCamWidth = 3.6f;
    // The smallest orthographic size: the board with both panels above and below it.
    float minOrthographicSize = 6.4f;
    Engine::Camera* gameplayCamera = nullptr;
    Engine::SpriteRenderer* sceneBgSprite = nullptr;
    std::vector<Engine::GameObject*> CamAlignedObjs;
    Engine::Vector3 TopPlayerEulers{0, 0, 180};
    Engine::Vector3 TopPlayerPositionOffset{0, 0, 0};
    Engine::Vector3 BottomPlayerEulers{0, 0, 0};
    Engine::Vector3 BottomPlayerPositionOffset{0, 0, 0};

    void SetFov();
    // Bottom, or any value outside Top..Right: the bottom values; Top, Left, Right: the top ones.
    void SetPlayerSide(PlayerSide side);

  protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    Engine::Vector3 basePosition_{0, 0, -10};
};

}  // namespace Korvell::Games::Carrom
