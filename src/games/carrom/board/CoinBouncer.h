#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collision2D.h"

namespace Korvell::Engine::Physics2D {
class RigidBody2DComponent;
}

namespace Korvell::Games::Carrom {

// The rail kick: while a coin touches a rail (an edge collider), every physics step it
// gets a push along the contact normal, as a continuous force for that step, of
// normal × min(|last frame's velocity|, 10) × 5. Added to every coin when the coin is
// made. Main thread (frame and fixed-step callbacks); reuses one contact list.
class CoinBouncer : public Engine::Component {
  public:
    static constexpr float kMaxSpeed = 10.0f;
    static constexpr float kForceFactor = 5.0f;

    Engine::Vector3 lastFrameVelocity;

    void Bounce(Engine::Vector2 normal, const std::string& railName, int contactCount);

  protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    Engine::Physics2D::RigidBody2DComponent* body_ = nullptr;
    std::vector<Engine::Physics2D::ContactPoint2D> contacts_;
};

}  // namespace Korvell::Games::Carrom
