#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Physics2DTypes.h"

namespace Korvell::Engine::Physics2D {

class Collider2D;
namespace Detail {
struct BodyState2D;
}

// A dynamic or kinematic body with exactly one collider, in a PhysicsWorld2D. Owned by
// its world (PhysicsWorld2D::CreateBody / Destroy); main thread only, outside the solver
// (the world's callbacks run outside it, so they may change anything here).
class RigidBody2D {
  public:
    ~RigidBody2D();
    RigidBody2D(const RigidBody2D&) = delete;
    RigidBody2D& operator=(const RigidBody2D&) = delete;

    Collider2D& GetCollider() const;

    Vector2 Position() const;
    float Angle() const;  // degrees
    // Teleports the body (velocity kept); wakes it.
    void SetPosition(Vector2 position);
    void SetPose(Vector2 position, float angleDegrees);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);  // a non-zero velocity wakes the body
    float AngularVelocity() const;       // degrees/s
    void SetAngularVelocity(float degreesPerSecond);

    BodyType2D Type() const;
    bool IsKinematic() const { return Type() == BodyType2D::Kinematic; }
    // Switches between dynamic and kinematic at run time (mass restored when dynamic again).
    void SetKinematic(bool kinematic);

    // Asleep: at rest long enough that the solver skips it until something wakes it.
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

    // A continuous force (kg·units/s²) through the centre, acting over the next step only.
    void AddForce(Vector2 force);
    // An impulse (kg·units/s) through the centre: changes the velocity at once.
    void AddImpulse(Vector2 impulse);

    float Mass() const;  // the described mass (also while kinematic)
    float LinearDrag() const;
    void SetLinearDrag(float drag);

    // Velocity at the start of the last step (what contact events report).
    Vector2 VelocityAtStepStart() const;

    Detail::BodyState2D& State() { return *state_; }

  private:
    friend class PhysicsWorld2D;
    explicit RigidBody2D(std::unique_ptr<Detail::BodyState2D> state);
    std::unique_ptr<Detail::BodyState2D> state_;
};

}  // namespace Korvell::Engine::Physics2D
