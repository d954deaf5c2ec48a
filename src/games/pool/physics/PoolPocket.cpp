/*
 * Turns a ball's entry into the pocket's own collider into PoolBall::SetPocketed with this
 * pocket's id, then plays the particle effect if one is set; the handler lives on the collider
 * from Awake to OnDestroy.
 */
#include "games/pool/physics/PoolPocket.h"

#include <string>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "games/pool/physics/ColliderOwner.h"
#include "games/pool/physics/PoolBall.h"
#include "games/pool/physics/PoolPocketTrigger.h"

namespace Korvell::Games::Pool::Gameplay {

using Common::Debugger::Debug;
namespace P3 = Engine::Physics3D;

void PoolPocket::Awake() {
    pocketTrigger = gameObject().GetComponentInChildren<PoolPocketTrigger>(true);
    if (P3::Collider* c = ColliderOn(gameObject())) {
        c->onTriggerEnter = [this](P3::Collider& other) {
            // Null means the entering collider belongs to no ball, so nothing is pocketed and no
            // effect plays.
            PoolBall* ball = ComponentOf<PoolBall>(&other);
            if (ball == nullptr) {
                return;
            }
            Debug::Log("PoolPocket " + std::to_string(pocketId) + " : Ball : " + ball->type + "-" +
                       std::to_string(ball->id));
            ball->SetPocketed(pocketId);
            if (pocketParticle) {
                pocketParticle->Play();
            }
        };
    }
}

void PoolPocket::OnDestroy() {
    // The handler captures this, so it is cleared here; left in place, a later entry would call
    // into a destroyed pocket.
    if (P3::Collider* c = ColliderOn(gameObject())) {
        c->onTriggerEnter = nullptr;
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
