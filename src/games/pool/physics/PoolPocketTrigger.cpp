/*
 * Passes both the entry and the exit of a ball at the pocket's mouth to PoolBall::OnPocketTrigger
 * through one shared handler that first filters out other colliders.
 */
#include "games/pool/physics/PoolPocketTrigger.h"

#include <string>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "games/pool/physics/ColliderOwner.h"
#include "games/pool/physics/PoolBall.h"

namespace Korvell::Games::Pool::Gameplay {

using Common::Debugger::Debug;
namespace P3 = Engine::Physics3D;

namespace {

void Handle(P3::Collider& other, bool enter) {
    // The shape test comes before the owner lookup, so a non-sphere is logged by name, while a
    // sphere without a PoolBall is dropped silently.
    if (other.Shape() != P3::ColliderShape::Sphere) {
        Debug::Log("PoolPocketTrigger : ignored " + other.Name() + " : not a sphere collider");
        return;
    }
    PoolBall* ball = ComponentOf<PoolBall>(&other);
    if (ball == nullptr) {
        return;
    }
    Debug::Log("PoolPocketTrigger : " + std::string(enter ? "enter" : "exit") + " : " + ball->type + "-" +
               std::to_string(ball->id));
    ball->OnPocketTrigger(enter);
}

}  // namespace

void PoolPocketTrigger::Awake() {
    if (P3::Collider* c = ColliderOn(gameObject())) {
        // Neither lambda captures the component; the flag alone tells Handle which edge of the
        // trigger fired.
        c->onTriggerEnter = [](P3::Collider& other) { Handle(other, true); };
        c->onTriggerExit = [](P3::Collider& other) { Handle(other, false); };
    }
}

void PoolPocketTrigger::OnDestroy() {
    if (P3::Collider* c = ColliderOn(gameObject())) {
        c->onTriggerEnter = nullptr;
        c->onTriggerExit = nullptr;
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
