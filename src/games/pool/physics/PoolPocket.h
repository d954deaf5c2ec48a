#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class ParticleSystem;
class GameObject;
}  // namespace Korvell::Engine

namespace Korvell::Games::Pool::Gameplay {

class PoolPocketTrigger;

// One pocket: its own trigger (the collider on its object, deeper than the mouth) pockets
// the ball that enters it; the mouth trigger is the PoolPocketTrigger in its children.
// The called-pocket input fields belong to the table's turns.
class PoolPocket : public Engine::Component {
  public:
    PoolPocketTrigger* pocketTrigger = nullptr;
    std::int32_t pocketId = 0;
    Engine::ParticleSystem* pocketParticle = nullptr;
    bool IsInputActive = false;
    Engine::GameObject* callIndicator = nullptr;
    Engine::GameObject* calledIndicator = nullptr;

    std::int32_t PocketId() const { return pocketId; }

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Korvell::Games::Pool::Gameplay
