#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/PhysicsTypes.h"
#include "games/pool/physics/Raycastable.h"
#include "games/pool/protocol/Ball.h"
#include "games/pool/protocol/BallType.h"

namespace Korvell::Engine {
class Transform;
}
namespace Korvell::Engine::Physics3D {
class Collider;
class RigidBody;
class PhysicsScene3D;
}  // namespace Korvell::Engine::Physics3D

namespace Korvell::Games::Pool::Gameplay {

// One pool ball on a scene object that also carries a RigidBodyComponent with a sphere
// collider (added before this component). Adds to the rigid body: slow-speed damping and
// a stop below a speed floor, a clamp keeping the centre in the bed's height band, the
// contact bookkeeping the server's rules need, the pocketing path into the rack, and
// snapshots as the wire record Ball. Its per-tick work is run by CustomPhysicsSimulator.
// Created, it hides itself (kinematic, collider off, object inactive) until
// EnableRigidbody. Main thread.
class PoolBall : public Raycastable {
  public:
    static constexpr float kRadius = 0.325f;

    // Every live ball in creation order (the order of their per-tick work).
    static const std::vector<PoolBall*>& All();

    std::string type;
    BallType _type = BallType::None;
    static inline std::int32_t PocketedCount = 0;
    std::int32_t id = 0;
    std::int32_t _pocketId = 0;
    std::int32_t pocketedSeq = 0;
    std::int32_t rackSeqNo = 0;
    std::vector<Engine::Vector3> pocketedBallsPositions;
    std::vector<Engine::Vector3> pocketedBallsRotations;  // Euler angles per rack slot (optional)
    bool pocketed = false;
    bool pocketTriggered = false;
    float minTriggerVelocityMagnitude = 0.8f;
    float minVelocityMagnitude = 0.1f;
    float velocityReductionFactor = 0.95f;
    float positionMaxOffsetForSeed = 0.1f;
    PoolBall* firstHitBall = nullptr;
    std::int32_t railHitCount = 0;
    bool isRailHitFirst = false;
    float lockedYPos = -0.115f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    float upperYPos = -0.113f;
    float lowerYPos = -0.116f;
    Engine::Vector3 initPos;
    Engine::Physics3D::PhysicsMaterial ballPhysicMaterial;

    BallType ballType() const { return _type; }
    std::int32_t BallId() const { return id; }
    std::int32_t PocketId() const { return _pocketId; }
    std::int32_t PocketedSeq() const { return pocketedSeq; }
    std::int32_t RackSeqNo() const { return rackSeqNo; }
    bool IsPocketed() const { return pocketed; }
    PoolBall* FirstHitBall() const { return firstHitBall; }
    std::int32_t RailHitCount() const { return railHitCount; }
    bool IsRailHitFirst() const { return isRailHitFirst; }
    Engine::Vector3 InitPos() const { return initPos; }
    Engine::Physics3D::Collider* BallCollider() const { return ballCollider_; }
    Engine::Physics3D::RigidBody* Body() const { return rigidbody_; }

    Engine::Vector3 Position() const;
    Engine::Vector3 Velocity() const;
    bool IsCue() const { return _type == BallType::Cue; }

    void EnableRigidbody();
    bool IsStoppedMoving();
    void SetForBreaking(float seed);
    void SetForTurn();
    void SetForStrike();
    void SetBallPosRot(Engine::Vector3 pos, Engine::Vector3 rot);
    void SetSyncData(const Ball& ballData);
    void SetBallData(const Ball& ballData, bool isRCon);
    Ball GetBallObj() const;
    void SetColliderAsTrigger(bool isTrigger);
    void OnPocketTrigger(bool enter);
    void SetPocketed(std::int32_t pocketID);
    void ShowInPocketedHolder(const Engine::Transform& dirPos);
    void spawninPocketedpos();

    // Damping then the bed clamp; the simulator calls it once per tick.
    virtual void FixedTick();

  protected:
    void Awake() override;
    void OnDestroy() override;
    // Contact bookkeeping for a contact that began with another solid collider.
    virtual void OnContactBegin(const Engine::Physics3D::Collision& collision);
    void Damp();
    void UpdateYPos();
    // Position and rotation of the object and the body together (kinematic or not).
    void Place(Engine::Vector3 position, Engine::Vector3 eulerDegrees);
    void PlaceAt(Engine::Vector3 position);
    void SetDynamic();
    void SetKinematicAtRest();
    void RestoreDrags();
    void ClearBookkeeping();
    void LeaveRack();
    Engine::Physics3D::PhysicsScene3D* Scene() const;

    Engine::Physics3D::RigidBody* rigidbody_ = nullptr;
    Engine::Physics3D::Collider* ballCollider_ = nullptr;

  private:
    Engine::Routine SettleAndRecord();
};

}  // namespace Korvell::Games::Pool::Gameplay
