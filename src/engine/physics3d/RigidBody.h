#pragma once

#include "engine/physics3d/PhysicsTypes.h"

namespace Korvell::Engine::Physics3D {

class Collider;

struct BodyDesc {
    float mass = 1.0f;          // kg, > 0
    float drag = 0.0f;          // linear drag: v *= max(0, 1 - drag·dt) each step
    float angularDrag = 0.05f;  // same for the angular velocity
    bool isKinematic = false;   // moved only by SetPose/SetPosition, never by contacts or forces
    bool useGravity = true;
    Constraints constraints = Constraints::None;
    CollisionDetection collisionDetection = CollisionDetection::Discrete;
    Vec3 position;
    Quat rotation;
    // Below both speeds (m/s, rad/s) for a while the body falls asleep.
    float sleepLinearThreshold = 0.05f;
    float sleepAngularThreshold = 0.05f;
    // Cap on the angular speed, rad/s, enforced around every step; 0 = no cap.
    float maxAngularVelocity = 0.0f;
};

// A simulated body with exactly one collider. Owned by its PhysicsWorld (destroyed
// with PhysicsWorld::Destroy or with the world). Main thread only.
class RigidBody {
  public:
    RigidBody(const RigidBody&) = delete;
    RigidBody& operator=(const RigidBody&) = delete;

    Collider& GetCollider() const { return collider_; }

    float Mass() const;
    void SetMass(float mass);
    float Drag() const;
    void SetDrag(float drag);
    float AngularDrag() const;
    void SetAngularDrag(float angularDrag);

    bool IsKinematic() const;
    // Switching to kinematic clears both velocities and any force not yet integrated.
    void SetKinematic(bool kinematic);
    bool UseGravity() const;
    void SetUseGravity(bool useGravity);
    Constraints GetConstraints() const;
    void SetConstraints(Constraints constraints);
    CollisionDetection GetCollisionDetection() const;
    void SetCollisionDetection(CollisionDetection mode);

    Vec3 Position() const;
    Quat Rotation() const;
    // Teleports the body (no sweep, no velocity change) and wakes it.
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPose(const Vec3& position, const Quat& rotation);

    Vec3 Velocity() const;            // m/s
    void SetVelocity(const Vec3& v);  // wakes the body
    Vec3 AngularVelocity() const;     // rad/s, world axes
    void SetAngularVelocity(const Vec3& w);

    // Forces and torques act on dynamic bodies only; frozen axes are respected.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Force at a world point: also turns the body by (point − centre) × force.
    void AddForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode = ForceMode::Force);
    // Drops every force, torque and acceleration added since the last step, so a state
    // written from outside (a snapshot) is not pushed by what was asked before it.
    void ClearForces();

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    void SetSleepThresholds(float linear, float angular);
    float MaxAngularVelocity() const;
    void SetMaxAngularVelocity(float radiansPerSecond);  // 0 = no cap

  private:
    friend class PhysicsWorld;
    explicit RigidBody(Collider& collider) : collider_(collider) {}
    Collider& collider_;
};

}  // namespace Korvell::Engine::Physics3D
