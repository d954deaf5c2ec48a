#pragma once

#include "engine/core/Component.h"

namespace Korvell::Engine {
class Transform;
}

namespace Korvell::Games::Pool::Gameplay {

// The solid catcher below the pockets (its object's collider): a ball that touches it is
// sent to the rack's entry, ballSpawnPos, and rolled in along that object's forward axis.
// One per scene (Instance: the latest).
class PocketedBallHolder : public Engine::Component {
  public:
    static PocketedBallHolder* Instance() { return instance_; }

    Engine::Transform* ballSpawnPos = nullptr;
    Engine::Transform* BallSpawnPos() const { return ballSpawnPos; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline PocketedBallHolder* instance_ = nullptr;
};

}  // namespace Korvell::Games::Pool::Gameplay
