/*
 * Caches the cushion's collider in Awake so callers can switch it between solid and trigger;
 * without a collider the switch does nothing.
 */
#include "games/pool/physics/PoolRail.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "games/pool/physics/ColliderOwner.h"

namespace Korvell::Games::Pool::Gameplay {

void PoolRail::Awake() {
    _collider = ColliderOn(gameObject());
}

void PoolRail::SetColliderAsTrigger(bool isTrigger) {
    if (_collider) {
        _collider->SetTrigger(isTrigger);
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
