/*
 * Implements a body as a thin handle over the state its collider holds: every call reaches that
 * state and reads or changes either its settings or the Bullet object. Settings keep what Bullet
 * would lose or has no place for, such as the mass of a kinematic body, drag, the spin cap and
 * pending angular acceleration. Forces and that acceleration wait there for a later step, while
 * impulses and velocity changes alter the velocity at once. Setters that could feed a NaN into
 * velocities or forces return silently, and most calls that set motion also wake the body.
 */
#include "engine/physics3d/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics3d/Collider.h"
#include "engine/physics3d/detail/ColliderState.h"

namespace Korvell::Engine::Physics3D {
namespace {

// The getters are const but share this accessor with the setters, so the cast gives both one route
// to the same mutable state.
Detail::ColliderState& StateOf(const Collider& collider) {
    return const_cast<Collider&>(collider).State();
}

// Builds a per-axis multiplier, 0 for frozen and 1 for free. With only FreezePositionY set it is
// (1, 0, 1), so a velocity of (3, -4, 2) becomes (3, 0, 2).
btVector3 LinearFactor(Constraints c) {
    return {HasConstraint(c, Constraints::FreezePositionX) ? 0.0f : 1.0f,
            HasConstraint(c, Constraints::FreezePositionY) ? 0.0f : 1.0f,
            HasConstraint(c, Constraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(Constraints c) {
    return {HasConstraint(c, Constraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasConstraint(c, Constraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasConstraint(c, Constraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Read from the settings because Bullet holds a mass of 0 while the body is kinematic.
float RigidBody::Mass() const {
    return StateOf(collider_).settings.mass;
}

void RigidBody::SetMass(float mass) {
    auto& s = StateOf(collider_);
    // The negated comparison also catches NaN, which compares false with everything; infinity
    // needs the second test.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Detail::LogPhysicsError("RigidBody " + s.name + ": mass must be positive, got " +
                                std::to_string(mass));
        return;
    }
    s.settings.mass = mass;
    // A kinematic body must keep zero mass in Bullet, so the new value is only stored here and
    // takes effect when SetKinematic(false) reads it.
    if (!s.settings.kinematic) {
        btVector3 inertia(0, 0, 0);
        s.shape->calculateLocalInertia(mass, inertia);
        s.object->setMassProps(mass, inertia);
        // setMassProps changes only the local inertia; the world-space tensor has to be rebuilt
        // from the current rotation before torques use the new mass.
        s.object->updateInertiaTensor();
    }
}

float RigidBody::Drag() const {
    return StateOf(collider_).settings.drag;
}
void RigidBody::SetDrag(float drag) {
    // Negative drag would speed the body up, so it becomes 0. NaN also ends as 0, because std::max
    // returns its first argument when the comparison fails.
    StateOf(collider_).settings.drag = std::max(0.0f, drag);
}
float RigidBody::AngularDrag() const {
    return StateOf(collider_).settings.angularDrag;
}
void RigidBody::SetAngularDrag(float angularDrag) {
    StateOf(collider_).settings.angularDrag = std::max(0.0f, angularDrag);
}

bool RigidBody::IsKinematic() const {
    return StateOf(collider_).settings.kinematic;
}

void RigidBody::SetKinematic(bool kinematic) {
    auto& s = StateOf(collider_);
    // Setting the same kind again must not clear velocities or take the body out of the world and
    // back.
    if (s.settings.kinematic == kinematic) {
        return;
    }
    // The broadphase groups of a body depend on its kind, so it is taken out and re-inserted.
    const bool wasIn = s.inWorld;
    if (wasIn) {
        Detail::RemoveFromWorld(s);
    }
    s.settings.kinematic = kinematic;
    // Bullet moved the body while it was dynamic: whoever keeps its pose in step with
    // something else must look again (see ColliderState::poseVersion).
    ++s.poseVersion;
    auto& object = *s.object;
    if (kinematic) {
        // Forces added while dynamic and not yet integrated would otherwise wait inside
        // Bullet (a kinematic body is not cleared with the others) and act when the
        // body turns dynamic again, however much later.
        object.clearForces();
        // This sum is kept outside Bullet, so clearForces does not reach it.
        s.settings.pendingAngularAccel = {};
        object.setLinearVelocity(btVector3(0, 0, 0));
        object.setAngularVelocity(btVector3(0, 0, 0));
        object.setMassProps(0.0f, btVector3(0, 0, 0));
        object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Forced, because plain setActivationState will not replace a disabled-deactivation state;
        // the switch back to dynamic below needs the forced call for that reason.
        object.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        object.setCollisionFlags(object.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Mass and inertia come from the stored settings, which include any SetMass made while the
        // body was kinematic.
        btVector3 inertia(0, 0, 0);
        s.shape->calculateLocalInertia(s.settings.mass, inertia);
        object.setMassProps(s.settings.mass, inertia);
        object.updateInertiaTensor();
        object.forceActivationState(ACTIVE_TAG);
        object.setDeactivationTime(0);
    }
    if (wasIn) {
        Detail::AddToWorld(s);
    }
}

bool RigidBody::UseGravity() const {
    return StateOf(collider_).settings.useGravity;
}

void RigidBody::SetUseGravity(bool useGravity) {
    auto& s = StateOf(collider_);
    s.settings.useGravity = useGravity;
    if (useGravity) {
        // The flag decides whether Bullet hands the world's gravity to this body when the world's
        // value changes or the body is added. It does not alter the gravity already stored on the
        // body, hence the explicit setGravity in both branches.
        s.object->setFlags(s.object->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        s.object->setGravity(Detail::ToBt(Detail::WorldGravity(s)));
    } else {
        s.object->setFlags(s.object->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        s.object->setGravity(btVector3(0, 0, 0));
    }
    s.object->activate(true);
}

Constraints RigidBody::GetConstraints() const {
    return StateOf(collider_).settings.constraints;
}

void RigidBody::SetConstraints(Constraints constraints) {
    auto& s = StateOf(collider_);
    s.settings.constraints = constraints;
    s.object->setLinearFactor(LinearFactor(constraints));
    s.object->setAngularFactor(AngularFactor(constraints));
    // Frozen axes also stop at once.
    s.object->setLinearVelocity(s.object->getLinearVelocity() * LinearFactor(constraints));
    s.object->setAngularVelocity(s.object->getAngularVelocity() * AngularFactor(constraints));
}

CollisionDetection RigidBody::GetCollisionDetection() const {
    return StateOf(collider_).settings.collisionDetection;
}

void RigidBody::SetCollisionDetection(CollisionDetection mode) {
    auto& s = StateOf(collider_);
    s.settings.collisionDetection = mode;
    if (mode == CollisionDetection::Continuous) {
        // A sphere of radius 0.5 gives a threshold of 0.25 and a swept radius of 0.45; half
        // extents (1, 0.2, 0.5) use 0.2, giving 0.1 and 0.18.
        const float extent = s.shapeKind == ColliderShape::Sphere
                                 ? s.radius
                                 : std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
        // Sweep once the body moves more than half its smallest extent in one step.
        s.object->setCcdMotionThreshold(extent * 0.5f);
        s.object->setCcdSweptSphereRadius(extent * 0.9f);
    } else {
        // A zero motion threshold turns Bullet's continuous sweep off for this body.
        s.object->setCcdMotionThreshold(0.0f);
        s.object->setCcdSweptSphereRadius(0.0f);
    }
}

Vec3 RigidBody::Position() const {
    return collider_.Position();
}
Quat RigidBody::Rotation() const {
    return collider_.Rotation();
}
void RigidBody::SetPosition(const Vec3& position) {
    collider_.SetPose(position, collider_.Rotation());
}
void RigidBody::SetRotation(const Quat& rotation) {
    collider_.SetPose(collider_.Position(), rotation);
}
void RigidBody::SetPose(const Vec3& position, const Quat& rotation) {
    collider_.SetPose(position, rotation);
}

Vec3 RigidBody::Velocity() const {
    return Detail::FromBt(StateOf(collider_).object->getLinearVelocity());
}

void RigidBody::SetVelocity(const Vec3& v) {
    auto& s = StateOf(collider_);
    if (!Finite(v) || s.settings.kinematic) {
        return;
    }
    // Multiplying by the factor drops the components along frozen axes, since setLinearVelocity
    // does not apply it.
    s.object->setLinearVelocity(Detail::ToBt(v) * s.object->getLinearFactor());
    s.object->activate(true);
}

Vec3 RigidBody::AngularVelocity() const {
    return Detail::FromBt(StateOf(collider_).object->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
    auto& s = StateOf(collider_);
    if (!Finite(w) || s.settings.kinematic) {
        return;
    }
    s.object->setAngularVelocity(Detail::ToBt(w) * s.object->getAngularFactor());
    s.object->activate(true);
}

// The mode decides whether mass counts and when the push acts. For a mass of 2 and a value of 10,
// Force gives 5 m/s² and Acceleration 10 m/s² over the next step, while Impulse adds 5 m/s and
// VelocityChange 10 m/s immediately. The last two of the mass-independent kind multiply by mass to
// cancel Bullet's division.
void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    auto& s = StateOf(collider_);
    if (!s.IsDynamic() || !Finite(force)) {
        return;
    }
    auto& object = *s.object;
    const btVector3 f = Detail::ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            object.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            object.applyCentralForce(f * s.settings.mass);
            break;
        case ForceMode::Impulse:
            object.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            object.applyCentralImpulse(f * s.settings.mass);
            break;
    }
    object.activate(true);
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    auto& s = StateOf(collider_);
    if (!s.IsDynamic() || !Finite(torque)) {
        return;
    }
    auto& object = *s.object;
    const btVector3 t = Detail::ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            object.applyTorque(t);
            break;
        case ForceMode::Impulse:
            object.applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
            // Turning this into a torque would need the inertia tensor, so the acceleration is
            // summed in the settings instead; several calls before a step add up.
            s.settings.pendingAngularAccel = s.settings.pendingAngularAccel + torque;
            break;
        case ForceMode::VelocityChange:
            // Added straight to the velocity, bypassing inertia, so the angular factor must be
            // applied by hand.
            object.setAngularVelocity(object.getAngularVelocity() + t * object.getAngularFactor());
            break;
    }
    object.activate(true);
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode) {
    auto& s = StateOf(collider_);
    if (!s.IsDynamic() || !Finite(force) || !Finite(point)) {
        return;
    }
    auto& object = *s.object;
    const btVector3 f = Detail::ToBt(force);
    // Bullet expects the offset from the centre of mass in world axes. An offset of (1, 0, 0) with
    // a force of (0, 10, 0) yields a torque of (0, 0, 10).
    const btVector3 rel = Detail::ToBt(point) - object.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            object.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            object.applyForce(f * s.settings.mass, rel);
            break;
        case ForceMode::Impulse:
            object.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            object.applyImpulse(f * s.settings.mass, rel);
            break;
    }
    object.activate(true);
}

// Impulses and velocity changes are already part of the velocity and stay.
void RigidBody::ClearForces() {
    auto& s = StateOf(collider_);
    s.object->clearForces();
    s.settings.pendingAngularAccel = {};
}

bool RigidBody::IsSleeping() const {
    // A body that is merely waiting to be put to sleep still counts as awake.
    return StateOf(collider_).object->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::Sleep() {
    auto& s = StateOf(collider_);
    if (!s.IsDynamic()) {
        return;
    }
    // Velocities are zeroed first, or the body would carry on with its old motion when woken.
    s.object->setLinearVelocity(btVector3(0, 0, 0));
    s.object->setAngularVelocity(btVector3(0, 0, 0));
    s.object->forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    auto& s = StateOf(collider_);
    if (s.IsDynamic()) {
        s.object->forceActivationState(ACTIVE_TAG);
        // Resets the time spent below the sleep thresholds, so the body must be slow for the full
        // period again.
        s.object->setDeactivationTime(0);
    }
}

// Both values are speeds, not energies; PhysicsWorld::SleepSpeedForEnergy converts, for example
// 0.005 to 0.1 m/s. Changing them does not wake a sleeping body.
void RigidBody::SetSleepThresholds(float linear, float angular) {
    StateOf(collider_).object->setSleepingThresholds(std::max(0.0f, linear), std::max(0.0f, angular));
}

float RigidBody::MaxAngularVelocity() const {
    return StateOf(collider_).settings.maxAngularVelocity;
}

void RigidBody::SetMaxAngularVelocity(float radiansPerSecond) {
    // Negative, NaN and infinite input all become 0, which means no cap rather than no rotation.
    StateOf(collider_).settings.maxAngularVelocity =
        std::isfinite(radiansPerSecond) ? std::max(0.0f, radiansPerSecond) : 0.0f;
}

}  // namespace Korvell::Engine::Physics3D
