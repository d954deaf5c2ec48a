#pragma once

#include "engine/core/Component.h"
#include "engine/physics2d/Physics2DHandler.h"

namespace Korvell::Engine {
class Transform;
}

namespace Korvell::Games::Carrom {

struct CarromEffects;

// One of the four pocket trigger areas. Every physics step, each solid collider inside it
// that belongs to a coin or to the striker is made a trigger and handed to that piece's
// HandlePocketed (a low vibration for a coin, a high one for the striker); triggers (pieces
// already pocketed, a resting striker) are ignored. Its child "point" is where pocketed
// pieces come to rest. Main thread.
class CarromPocket : public Engine::Component, public Engine::Physics2D::IPhysics2DHandler {
  public:
    int _pockectId = 0;
    const CarromEffects* effects = nullptr;

    int PockectId() const { return _pockectId; }
    Engine::Transform* pointPoisition() const { return point_; }

    void OnTriggerStay2D(Engine::Physics2D::Collider2D& other) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    Engine::Transform* point_ = nullptr;
};

}  // namespace Korvell::Games::Carrom
