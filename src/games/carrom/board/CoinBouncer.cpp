/*
 * Pushes a coin away from the rails it touches. Update records the body's velocity each frame, and
 * FixedUpdate feeds that record to Bounce for every contact with an edge collider.
 */
#include "games/carrom/board/CoinBouncer.h"

#include <algorithm>
#include <string>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/RigidBody2DComponent.h"

namespace Korvell::Games::Carrom {

using Common::Debugger::Debug;
using Engine::Physics2D::ColliderShape2D;

namespace {
std::string Text(Engine::Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }
}  // namespace

void CoinBouncer::Awake() { body_ = GetComponent<Engine::Physics2D::RigidBody2DComponent>(); }

void CoinBouncer::Update() {
    if (body_ != nullptr && body_->Body() != nullptr) {
        // Sampled per frame, so all physics steps run before the next Update use the same recorded
        // velocity.
        lastFrameVelocity = body_->Body()->Velocity();
    }
}

void CoinBouncer::FixedUpdate() {
    if (body_ == nullptr || body_->GetCollider() == nullptr) {
        return;
    }
    const int count = body_->GetCollider()->GetContacts(contacts_);
    for (const auto& contact : contacts_) {
        // Contacts with other shapes, such as other coins, get no kick; count still includes them,
        // but it is only logged.
        if (contact.other != nullptr && contact.other->Shape() == ColliderShape2D::Edge) {
            Bounce(contact.normal, contact.other->Name(), count);
        }
    }
}

// The force follows the normal alone; the mirrored direction goes only to the log. With velocity
// (3, -4) and normal (0, 1), speed is 5, the mirrored vector (3, 4) and the force (0, 25). The
// speed cap limits the force to 50 per contact for a unit normal.
void CoinBouncer::Bounce(Engine::Vector2 normal, const std::string& railName, int contactCount) {
    const float speed = std::min(lastFrameVelocity.magnitude(), kMaxSpeed);
    const Engine::Vector2 velocity = lastFrameVelocity.xy();
    const Engine::Vector2 mirrored = velocity - normal * (2.0f * Engine::Vector2::Dot(velocity, normal));
    Debug::Log(gameObject().name() + " contacts: " + std::to_string(contactCount) + " rail: " + railName +
               " normal: " + Text(normal) + " speed: " + std::to_string(speed) + " direction: " +
               Text(mirrored.normalized()));
    if (body_ != nullptr && body_->Body() != nullptr) {
        body_->Body()->AddForce(normal * (speed * kForceFactor));
    }
}

}  // namespace Korvell::Games::Carrom
