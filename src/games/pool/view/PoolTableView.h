#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace Korvell::Games::Pool {

class CustomPhysicsSimulator;
namespace Gameplay {
class CueStick;
class SpinController;
}  // namespace Gameplay

// What the view needs to draw the Pool table scene, kept in step every LateUpdate: the
// table's picture and the rack channel's under the table's root, a flat picture on each
// ball (PoolBallSprite), the ghost ball's outline on both of the stick's circles, the cue's
// pictures in their own colours and the spin widget's pictures in place of its plain
// circles; and, when the scene has no camera, a main camera looking straight down the
// table (world x to the right, z up the screen) fitted to the table and the controls on
// either side of it. No drawing library. Main thread.
class PoolTableView : public Engine::Component {
  public:
    static constexpr float kCameraHeight = 30.0f;

    // Installs Pool's art (PoolSpriteArt) for the view and adds one PoolTableView on an
    // object kept across scene loads (later calls return the same view). Pool's
    // catalogue entry calls it from installView.
    static PoolTableView* Install();

    // The world rectangle (x, z) the fitted camera keeps on screen.
    static Engine::Vector2 FitMin();
    static Engine::Vector2 FitMax();

    // Dresses the table of the active scene now (what LateUpdate does every frame).
    void Refresh();

  protected:
    void LateUpdate() override;

  private:
    void KeepCamera();
    void DressTable(CustomPhysicsSimulator& table);
    void DressCue(Gameplay::CueStick& stick);
    void DressSpin(Gameplay::SpinController& spin);

    Engine::WeakRef<Engine::Camera> camera_;
    Engine::WeakRef<CustomPhysicsSimulator> table_;
    Engine::WeakRef<Gameplay::CueStick> stick_;
    Engine::WeakRef<Gameplay::SpinController> spin_;
};

}  // namespace Korvell::Games::Pool
