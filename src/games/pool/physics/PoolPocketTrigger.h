#pragma once

#include "engine/core/Component.h"

namespace Korvell::Games::Pool::Gameplay {

// The trigger volume in a pocket's mouth (its object's collider): a ball's sphere
// collider entering it starts the ball's fall (PoolBall::OnPocketTrigger(true)), leaving
// it ends the fall. Other colliders are logged and ignored.
class PoolPocketTrigger : public Engine::Component {
  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Korvell::Games::Pool::Gameplay
