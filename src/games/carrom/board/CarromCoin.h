#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Physics2DHandler.h"
#include "games/carrom/protocol/Coin.h"
#include "games/carrom/protocol/CoinType.h"

namespace Korvell::Engine {
class SpriteRenderer;
}
namespace Korvell::Engine::Physics2D {
class RigidBody2DComponent;
}

namespace Korvell::Games::Carrom {

class CarromPocket;
class CoinAnimator;
struct CarromEffects;

// One coin (carrom man or queen). On the board it is solid, dynamic, at its original size
// and default tint; pocketed it is a kinematic trigger at 0.9 of its original size with the
// pocketed tint, and nothing brings it back but a server layout naming it on the board.
// Positions are world units; `finalPos` is the last agreed resting place, where the coin
// is put back before every strike. Looks up its sprite, body and animator when it wakes
// and adds its CoinBouncer. Main thread.
class CarromCoin : public Engine::Component, public Engine::Physics2D::IPhysics2DHandler {
  public:
    static constexpr float kRestSpeed = 0.05f;      // at or below: velocity set to zero
    static constexpr float kPocketedScale = 0.9f;  // of the original size

    Engine::Color defaultColor{1, 1, 1, 1};
    Engine::Color pocketedColor{0.7f, 0.7f, 0.7f, 1};
    int coinId = 0;
    Engine::Vector2 finalPos;
    bool isPocketed = false;
    CoinType type = CoinType::White;
    // Sound and vibration (the board's); may be null.
    const CarromEffects* effects = nullptr;

    int Id() const { return coinId; }
    bool IsPocketed() const { return isPocketed; }
    CoinType coinType() const { return type; }

    void Init(int id);
    void PrepareForStrike();
    // Applies the server's record for this coin (nothing if the id differs).
    void SetCoinObj(const Coin& coin, bool animatePos);
    Coin GetCoinObj() const;
    void SetPocketed(Engine::Vector3 targetPos);
    void HandlePocketed(const CarromPocket& pocket);
    bool isStoppedMoving() const;

    Engine::Physics2D::RigidBody2DComponent* Body() const { return body_; }
    Engine::Vector3 OriginalScale() const { return originalScale_; }

    void OnCollisionEnter2D(const Engine::Physics2D::Collision2D& collision) override;

  protected:
    void Awake() override;
    void FixedUpdate() override;

  private:
    void TakeOffBoard();
    void Tint(Engine::Color color);

    Engine::SpriteRenderer* sprite_ = nullptr;
    Engine::Physics2D::RigidBody2DComponent* body_ = nullptr;
    CoinAnimator* animator_ = nullptr;
    Engine::Vector3 originalScale_ = Engine::Vector3::one();
};

}  // namespace Korvell::Games::Carrom
