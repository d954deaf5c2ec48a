#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Physics2DHandler.h"
#include "games/carrom/board/BoardTable.h"
#include "games/carrom/protocol/PlayerSide.h"
#include "games/carrom/protocol/Striker.h"
#include "games/carrom/striker/StrikerHost.h"

namespace Korvell::Engine {
class GameObject;
class SpriteRenderer;
}
namespace Korvell::Engine::Physics2D {
class Collider2D;
class RigidBody2DComponent;
}

namespace Korvell::Games::Carrom {

class CarromCoin;
class CarromPocket;
class PointerArrow;
class StrikerManager;
struct CarromEffects;

// The disc a player shoots. It sits on the active side's baseline, is placed and aimed by
// the local player (pull back from the striker; the strike goes along the pull, away from
// the finger) and reports its position and pull to the server; it moves only when the
// server's strike is applied (SetStriked: a velocity of pull × forceMultipler, set once).
// It remembers what it touched first in the turn and falls into pockets like a coin.
// Board units (world units), seconds of the real clock for the report throttle. Input and
// animation run every frame, the rest snap every physics step. Main thread.
class CarromStriker : public Engine::Component, public Engine::Physics2D::IPhysics2DHandler {
  public:
    static constexpr float kRestSpeed = 0.05f;
    static constexpr float kPocketedScale = 0.9f;
    static constexpr float kSyncInterval = 0.25f;  // seconds between position reports

    Engine::Color enabledColor{1, 1, 1, 1};
    Engine::Color disabledColor{1, 0, 0, 0.5f};
    Engine::Color pocketdColor{0.9f, 0.9f, 0.9f, 1};
    StrikerManager* _strikerManager = nullptr;
    Engine::Physics2D::Collider2D* circleCollider = nullptr;  // found on the object when null
    float topPlayerStrikerY = 0.0f;
    float bottomPlayerStrikerY = 0.0f;
    PlayerSide playerSide = PlayerSide::Bottom;
    Engine::Vector3 targetPos;
    float lerpSpeed = 7.5f;
    bool isAnimatable = false;
    bool isStriked = false;
    bool isPocketed = false;
    BoardTable table;
    bool isActiveInput = false;
    bool isDragging = false;
    Engine::Vector2 strikePower;
    float minStrikePower = 0.3f;
    float maxStrikePower = 2.0f;
    float strikerCatapultThres = 1.0f;
    bool catapultSoundPlayed = false;
    PointerArrow* pointerArrow = nullptr;
    Engine::GameObject* selectionSprite = nullptr;
    float forceMultipler = 10.0f;
    double lastDataSyncAt = 0.0;
    Engine::Vector2 lastPosSyncAt;
    float distanceThreshold = 0.25f;
    bool isRailHitFirst = false;

    StrikerHost host;
    const CarromEffects* effects = nullptr;

    CarromStriker();

    const CarromCoin* FirstHitCoin() const { return firstHitCoin_.get(); }

    void SetPlayerSide(PlayerSide side, const BoardTable& newTable);
    void ActivateInput(StrikerManager* manager);
    void DeactivateInput();
    void EnableGlow();
    void OnTurnChanged();
    void MoveStrikerOnAimBar(Engine::Vector3 pos);
    void MoveStrikerToPosition(Engine::Vector3 pos, bool animate);
    void MoveStrikerToPosition(Engine::Vector2 pos, bool animate);
    void SetStrikerAimArrow(Engine::Vector2 force);
    void SetStriked(Engine::Vector2 pos, Engine::Vector2 force);
    void HandlePocketed(const CarromPocket& pocket);
    bool isStoppedMoving();
    Striker GetStrikerObj() const;
    bool canStrike() const;

    void OnCollisionEnter2D(const Engine::Physics2D::Collision2D& collision) override;

  protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    void HandleInput();
    void OnStrikerDrag(Engine::Vector2 touchWorld);
    void OnStrikerReleased();
    void Strike();
    void ApplyForce();
    void SendMoveStrikerDataToServer(Engine::Vector2 position, Engine::Vector2 force, const std::string& caller);
    void Tint(Engine::Color color);
    void ShowSelection(bool show);
    bool PopupVisible() const;
    bool IsLocalActive() const;
    Engine::Vector2 TouchWorld() const;
    Engine::Physics2D::RigidBody2DComponent* Body() const { return body_; }

    Engine::SpriteRenderer* sprite_ = nullptr;
    Engine::Physics2D::RigidBody2DComponent* body_ = nullptr;
    Engine::WeakRef<CarromCoin> firstHitCoin_;
    Engine::Vector3 originalScale_ = Engine::Vector3::one();
};

}  // namespace Korvell::Games::Carrom
