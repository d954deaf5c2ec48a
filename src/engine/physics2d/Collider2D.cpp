/*
 * Wraps one Box2D fixture and its body, both reached through the state object. Surface and trigger
 * settings go to the fixture, while pose and enabled state go to the body; identity, shape and
 * radius are read from the state itself. Positions pass through ToB2 and FromB2, and angles are
 * degrees outside but radians in Box2D. The body and fixture pointers are used without a null
 * check, so they must be set before these methods are called.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/physics2d/detail/Box2DState.h"

namespace Korvell::Engine::Physics2D {

using Detail::FromB2;
using Detail::ToB2;

Collider2D::Collider2D(std::unique_ptr<Detail::ColliderState2D> state) : state_(std::move(state)) {}
// Defined here because unique_ptr needs the complete ColliderState2D to delete it, and the header
// only forward-declares that type.
Collider2D::~Collider2D() = default;

std::uint64_t Collider2D::Id() const { return state_->id; }
const std::string& Collider2D::Name() const { return state_->name; }
ColliderShape2D Collider2D::Shape() const { return state_->shape; }
float Collider2D::Radius() const { return state_->radius; }

bool Collider2D::IsTrigger() const { return state_->fixture->IsSensor(); }

void Collider2D::SetTrigger(bool isTrigger) {
    // Setting the current value again returns early, so it does not wake a sleeping body.
    if (state_->fixture->IsSensor() == isTrigger) {
        return;
    }
    state_->fixture->SetSensor(isTrigger);
    // A sleeping body's contacts are not re-evaluated; waking it lets the next step see the
    // overlap as the new kind.
    if (state_->body->GetType() != b2_staticBody) {
        state_->body->SetAwake(true);
    }
}

PhysicsMaterial2D Collider2D::Material() const {
    return {state_->fixture->GetFriction(), state_->fixture->GetRestitution()};
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
    state_->fixture->SetFriction(material.friction);
    state_->fixture->SetRestitution(material.bounciness);
}

RigidBody2D* Collider2D::AttachedBody() const { return state_->attached; }

Vector2 Collider2D::Position() const { return FromB2(state_->body->GetPosition()); }
float Collider2D::Angle() const { return state_->body->GetAngle() * Detail::kRadToDeg; }

void Collider2D::SetPose(Vector2 position, float angleDegrees) {
    // This places the body directly without simulating the path between, so nothing along the way
    // is hit.
    state_->body->SetTransform(ToB2(position), angleDegrees * Detail::kDegToRad);
}

bool Collider2D::IsEnabled() const { return state_->body->IsEnabled(); }
void Collider2D::SetEnabled(bool enabled) { state_->body->SetEnabled(enabled); }

bool Collider2D::OverlapPoint(Vector2 point) const { return state_->fixture->TestPoint(ToB2(point)); }

int Collider2D::GetContacts(std::vector<ContactPoint2D>& out) const {
    out.clear();
    if (state_->fixture->IsSensor()) {
        return 0;
    }
    // Box2D keeps contacts per body, and the list also holds pairs whose bounding boxes overlap
    // while their shapes do not touch, hence the IsTouching test.
    for (b2ContactEdge* edge = state_->body->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) {
            continue;
        }
        // This collider's fixture can be on either side of the contact; the side decides both the
        // normal's sign and which fixture is the other one.
        const bool isA = c->GetFixtureA() == state_->fixture;
        if (!isA && c->GetFixtureB() != state_->fixture) {
            continue;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from A to B; ours points from the other collider to this one.
        const Vector2 normal = isA ? FromB2(-wm.normal) : FromB2(wm.normal);
        Collider2D* other = Detail::ColliderOf(isA ? c->GetFixtureB() : c->GetFixtureA());
        // The world manifold's point array has a fixed size and carries no count, so the number of
        // valid entries comes from the local manifold.
        const int points = c->GetManifold()->pointCount;
        for (int i = 0; i < points; ++i) {
            // A contact with two points adds two entries with the same collider and normal, so the
            // returned count is of points, not of colliders touched.
            out.push_back({other, FromB2(wm.points[i]), normal});
        }
    }
    return static_cast<int>(out.size());
}

}  // namespace Korvell::Engine::Physics2D
