#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class SpriteRenderer;
}

namespace Korvell::Games::Pool {

namespace Gameplay {
class PrecisionWheel;
}

// The fine-aim wheel's ridges for the view, which draws no sprite masks: the wheel's two
// scrolling tiles would hang out past its ends, so their pictures are switched off and a
// row of "PoolWheelRidge" sprites, one every kPitch along the wheel, scrolls with the
// first tile instead, wrapping inside the wheel and fading towards its ends like a
// turning roller. On the wheel's object; kept every LateUpdate. Main thread.
class PoolWheelRidges : public Engine::Component {
  public:
    static constexpr float kPitch = 0.3f;

    // The wheel's ridges, added on first call.
    static PoolWheelRidges* Attach(Gameplay::PrecisionWheel& wheel);

    const std::vector<Engine::SpriteRenderer*>& ridges() const { return ridges_; }
    // Places the ridges after the tiles' scroll.
    void Keep();

  protected:
    void LateUpdate() override;

  private:
    std::vector<Engine::SpriteRenderer*> ridges_;  // on child objects, freed with this one's
};

}  // namespace Korvell::Games::Pool
