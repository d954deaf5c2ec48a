#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Pool::Gameplay {

class CueBall;

// Ball in hand, on the cue ball's object: while in hand the player drags the cue ball,
// held inside the break area on a break and inside the bed otherwise, and it moves only
// to a free place (no rail or other ball under it). Bounds: TL = (min x, max z),
// BR = (max x, min z). Main thread.
class CueBallHandle : public Engine::Component {
  public:
    static constexpr float kCastRadius = 0.325f;

    bool isBallInHand = false;
    bool isBreakingTurn = false;
    Engine::GameObject* handSprite = nullptr;
    float touchRadius = 0.8f;  // the touch area around the cue ball, live only in hand
    bool touchCollider = false;
    Engine::Vector2 breakingBoundsTL;
    Engine::Vector2 breakingBoundsBR;
    Engine::Vector3 pointerOffset;
    Engine::Vector2 tableBoundsTL;
    Engine::Vector2 tableBoundsBR;
    Engine::Event<> OnCueBallDragged;

    bool isDragging() const { return _isDragging; }
    void SetBallInHand(bool isInHand, bool isBreaking);
    void ShowHand(bool show);
    bool Contains(Engine::Vector3 worldPoint) const;
    void PointerDown(Engine::Vector3 worldPoint);
    void PointerDrag(Engine::Vector3 worldPoint);
    void PointerUp();

  protected:
    void Awake() override;

  private:
    CueBall* cueBall_ = nullptr;
    bool _isDragging = false;
};

}  // namespace Korvell::Games::Pool::Gameplay
