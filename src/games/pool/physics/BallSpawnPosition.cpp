/*
 * Picks a place for a returning ball by testing listed positions in order against the current
 * physics scene. The first instance to wake holds the shared pointer until it is destroyed.
 */
#include "games/pool/physics/BallSpawnPosition.h"

#include "engine/physics3d/MathConversions.h"
#include "engine/physics3d/PhysicsScene3D.h"
#include "games/pool/physics/CueBall.h"

namespace Korvell::Games::Pool {

namespace P3 = Engine::Physics3D;

void BallSpawnPosition::Awake() {
    if (instance_ == nullptr) {
        instance_ = this;
    }
}

void BallSpawnPosition::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

// List order is the priority. The fallback is returned untested, both when there is no scene to
// ask and when the list is empty or fully taken.
Engine::Vector3 BallSpawnPosition::FirstFree(const std::vector<Engine::Vector3>& places, Engine::Vector3 fallback) {
    auto* scene = P3::PhysicsScene3D::Current();
    if (scene == nullptr) {
        return fallback;
    }
    for (const Engine::Vector3& p : places) {
        if (scene->OverlapSphere(P3::ToPhysics(p), Gameplay::PoolBall::kRadius).empty()) {
            return p;
        }
    }
    return fallback;
}

Engine::Vector3 BallSpawnPosition::GetSpawnPosition() const {
    return FirstFree(spawnPositions, cueBall ? cueBall->InitPos() : Engine::Vector3{});
}

Engine::Vector3 BallSpawnPosition::GetBall9SpawnPosition() const {
    return FirstFree(ball9SpawnPositions, ball9 ? ball9->InitPos() : Engine::Vector3{});
}

}  // namespace Korvell::Games::Pool
