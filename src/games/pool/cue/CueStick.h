#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "games/pool/protocol/BallType.h"

namespace Korvell::Engine {
class LineRenderer;
class Transform;
namespace Physics3D {
class Collider;
}
}  // namespace Korvell::Engine

namespace Korvell::Games::Pool::Gameplay {

class CircleLineRenderer;
class PoolBall;
struct CueTable;

// The cue stick around the cue ball and the aim drawing: the aim line to the ghost ball
// (a sphere cast along the shot that returns every hit), the ghost ball as a legal or an
// illegal circle, and the two deflection lines of the cue ball and the object ball. The
// stick's yaw is the aim; its local +x is the shot direction (from aimDirT, behind the
// ball, through the stick's origin). Everything is drawn at height kDrawHeight, above the
// balls. Main thread.
class CueStick : public Engine::Component {
  public:
    static constexpr float kDrawHeight = 3.0f;
    static constexpr float kCastRadius = 0.325f;
    static constexpr float kCastDistance = 100.0f;

    Engine::Transform* cueSprite = nullptr;  // the stick picture, moved back when pulled
    Engine::Transform* aimDirT = nullptr;
    std::array<Engine::LineRenderer*, 3> lines{};  // 0 aim, 1 cue ball after contact, 2 object ball
    CircleLineRenderer* circle = nullptr;
    CircleLineRenderer* invalidCircle = nullptr;
    float ballRadius = 0.325f;
    float cuePullMultiplier = 1.0f;
    CueTable* table = nullptr;
    // The aim's target collider (none when the cast found nothing to aim at) and the
    // cue ball's centre at the contact.
    Engine::Event<Engine::Physics3D::Collider*, Engine::Vector3> OnPredictedCollisionUpdated;
    Engine::Vector3 rayOrigin;
    Engine::Vector3 rayDirection;
    Engine::Vector3 endPosition;

    void Init(CueTable* cueTable);
    Engine::Vector3 GetShootDirection() const;
    void SetStickPosition(Engine::Vector3 position, bool show);
    void PullStick(float power);
    void HideAimRender();
    void RenderAim(Engine::Vector3 cueBallPos, BallType assignedBall);
    bool IsCorrectball(const PoolBall& hitBall, BallType assignedBall) const;
    static float AngleBetweenThreePoints(Engine::Vector3 pointA, Engine::Vector3 pointB, Engine::Vector3 pointC);

  protected:
    void Start() override;

  private:
    void ShowCircles(bool legal);
    void SetLine(int index, bool enabled, Engine::Vector3 from, Engine::Vector3 to);
};

}  // namespace Korvell::Games::Pool::Gameplay
