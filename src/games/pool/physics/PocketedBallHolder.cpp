/*
 * Hands a ball that lands on this object's collider over to the ball's own ShowInPocketedHolder,
 * which sends it to the rack entry. Without ballSpawnPos a contact does nothing.
 */
#include "games/pool/physics/PocketedBallHolder.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "games/pool/physics/ColliderOwner.h"
#include "games/pool/physics/PoolBall.h"

namespace Korvell::Games::Pool::Gameplay {

namespace P3 = Engine::Physics3D;

void PocketedBallHolder::Awake() {
    instance_ = this;
    if (P3::Collider* c = ColliderOn(gameObject())) {
        c->onCollisionEnter = [this](const P3::Collision& collision) {
            if (PoolBall* ball = ComponentOf<PoolBall>(collision.other); ball && ballSpawnPos) {
                ball->ShowInPocketedHolder(*ballSpawnPos);
            }
        };
    }
}

void PocketedBallHolder::OnDestroy() {
    if (P3::Collider* c = ColliderOn(gameObject())) {
        c->onCollisionEnter = nullptr;
    }
    // A newer instance may already have taken the pointer, which must then stay.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
