#pragma once

#include "engine/core/Component.h"

namespace Korvell::Engine {
class SpriteRenderer;
}

namespace Korvell::Games::Pool {

namespace Gameplay {
class PoolBall;
}

// A ball's picture for the view: a world sprite on a child of the ball's object, so it
// shows, hides and goes with the ball, kept lying flat on the table (its up axis along
// world z) however the ball rolls, on the "Balls" layer, with the ball's number picture
// ("PoolCueBall", "PoolBall<n>"). Main thread.
class PoolBallSprite : public Engine::Component {
  public:
    // The ball's picture, added on first call.
    static PoolBallSprite* Attach(Gameplay::PoolBall& ball);

    Engine::SpriteRenderer* renderer() const;
    // Lays the picture flat again (each LateUpdate).
    void Keep();

  protected:
    void LateUpdate() override;
};

}  // namespace Korvell::Games::Pool
