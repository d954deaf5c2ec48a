#pragma once

#include "games/pool/physics/Raycastable.h"

namespace Korvell::Engine::Physics3D {
class Collider;
}

namespace Korvell::Games::Pool::Gameplay {

// A cushion: a solid collider (the RigidBodyComponent on the same object, added first).
class PoolRail : public Raycastable {
  public:
    Engine::Physics3D::Collider* _collider = nullptr;
    void SetColliderAsTrigger(bool isTrigger);

  protected:
    void Awake() override;
};

}  // namespace Korvell::Games::Pool::Gameplay
