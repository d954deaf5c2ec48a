/*
 * Exposes a Box2D body, taking and returning angles in degrees where Box2D uses radians.
 * BodyState2D also holds what Box2D does not keep: the described mass, the collider, and the
 * step-start velocity that PhysicsWorld2D::Step records. PhysicsWorld2D::CreateBody fills in the
 * collider after construction, so GetCollider depends on that having run.
 */
#include "engine/physics2d/RigidBody2D.h"

#include "engine/physics2d/detail/Box2DState.h"

namespace Korvell::Engine::Physics2D {

using Detail::FromB2;
using Detail::ToB2;

RigidBody2D::RigidBody2D(std::unique_ptr<Detail::BodyState2D> state) : state_(std::move(state)) {}
RigidBody2D::~RigidBody2D() = default;

Collider2D& RigidBody2D::GetCollider() const { return *state_->collider; }

Vector2 RigidBody2D::Position() const { return FromB2(state_->body->GetPosition()); }
float RigidBody2D::Angle() const { return state_->body->GetAngle() * Detail::kRadToDeg; }

void RigidBody2D::SetPosition(Vector2 position) {
    state_->body->SetTransform(ToB2(position), state_->body->GetAngle());
    // Box2D's SetTransform does not wake a body by itself, so a teleported sleeper would hang
    // where it was put.
    state_->body->SetAwake(true);
}

void RigidBody2D::SetPose(Vector2 position, float angleDegrees) {
    state_->body->SetTransform(ToB2(position), angleDegrees * Detail::kDegToRad);
    state_->body->SetAwake(true);
}

Vector2 RigidBody2D::Velocity() const { return FromB2(state_->body->GetLinearVelocity()); }
void RigidBody2D::SetVelocity(Vector2 velocity) { state_->body->SetLinearVelocity(ToB2(velocity)); }
float RigidBody2D::AngularVelocity() const { return state_->body->GetAngularVelocity() * Detail::kRadToDeg; }
void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    state_->body->SetAngularVelocity(degreesPerSecond * Detail::kDegToRad);
}

BodyType2D RigidBody2D::Type() const {
    return state_->body->GetType() == b2_kinematicBody ? BodyType2D::Kinematic : BodyType2D::Dynamic;
}

void RigidBody2D::SetKinematic(bool kinematic) {
    const b2BodyType wanted = kinematic ? b2_kinematicBody : b2_dynamicBody;
    // Asking for the kind it already has changes nothing and leaves a sleeping body asleep.
    if (state_->body->GetType() != wanted) {
        // Box2D recomputes the mass from the fixture's density when it becomes dynamic again.
        state_->body->SetType(wanted);
        state_->body->SetAwake(true);
    }
}

bool RigidBody2D::IsSleeping() const { return !state_->body->IsAwake(); }
void RigidBody2D::WakeUp() { state_->body->SetAwake(true); }
// Box2D also zeroes the velocities when a body is put to sleep.
void RigidBody2D::Sleep() { state_->body->SetAwake(false); }

void RigidBody2D::AddForce(Vector2 force) { state_->body->ApplyForceToCenter(ToB2(force), true); }
// Adds impulse / mass to the velocity: (4,0) on a mass of 2 adds (2,0). A kinematic body ignores
// it.
void RigidBody2D::AddImpulse(Vector2 impulse) { state_->body->ApplyLinearImpulseToCenter(ToB2(impulse), true); }

// Kept separately, as Box2D reports 0 for a kinematic body.
float RigidBody2D::Mass() const { return state_->mass; }
float RigidBody2D::LinearDrag() const { return state_->body->GetLinearDamping(); }
void RigidBody2D::SetLinearDrag(float drag) { state_->body->SetLinearDamping(drag); }

Vector2 RigidBody2D::VelocityAtStepStart() const { return FromB2(state_->stepStartVelocity); }

}  // namespace Korvell::Engine::Physics2D
