/*
 * Feeds pocketed balls down the rack channel. A ball entering the collider is halted and, if it
 * belongs in the rack, put on the BallstoMove list; the simulator's tick then pushes the listed
 * balls until the stopping trigger or the ball itself takes them off. The list holds plain
 * pointers, so a ball has to be removed before it is destroyed, which PoolBall does through the
 * shared registry.
 */
#include "games/pool/physics/BallsAcceleratingTrigger.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/RigidBody.h"
#include "games/pool/physics/ColliderOwner.h"
#include "games/pool/physics/PoolBall.h"

namespace Korvell::Games::Pool::Gameplay {

namespace P3 = Engine::Physics3D;

namespace {

std::vector<BallsAcceleratingTrigger*>& Registry() {
    static std::vector<BallsAcceleratingTrigger*> all;
    return all;
}

bool IsNineBallTable(const std::string& gametype) {
    std::string lower = gametype;
    // The cast to unsigned char matters because std::tolower is undefined for negative char
    // values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "9ballpool_regular";
}

}  // namespace

const std::vector<BallsAcceleratingTrigger*>& BallsAcceleratingTrigger::All() {
    return Registry();
}

void BallsAcceleratingTrigger::Awake() {
    Registry().push_back(this);
    if (P3::Collider* c = ColliderOn(gameObject())) {
        c->onTriggerEnter = [this](P3::Collider& other) {
            if (PoolBall* ball = ComponentOf<PoolBall>(&other)) {
                OnBallEntered(*ball);
            }
        };
    }
}

void BallsAcceleratingTrigger::OnDestroy() {
    std::erase(Registry(), this);
    if (P3::Collider* c = ColliderOn(gameObject())) {
        c->onTriggerEnter = nullptr;
    }
}

void BallsAcceleratingTrigger::OnBallEntered(PoolBall& ball) {
    // Equal heights count as full, and so does a missing stopping trigger; the ball then keeps its
    // velocity.
    if (StoppingTrigger == nullptr || !(transform().localPosition.y > StoppingTrigger->localPosition.y)) {
        return;  // the rack is full
    }
    if (ball.Body()) {
        ball.Body()->SetVelocity({});
    }
    if (ball.IsCue() || (ball.id == 9 && IsNineBallTable(gametype))) {
        return;
    }
    if (ball.BallCollider()) {
        ball.BallCollider()->SetMaterial(BallHolder);
    }
    StartBallAcceleration(&ball);
}

void BallsAcceleratingTrigger::StartBallAcceleration(PoolBall* ball) {
    // A ball that enters again is not listed twice, which would double its push.
    if (ball && std::find(BallstoMove.begin(), BallstoMove.end(), ball) == BallstoMove.end()) {
        BallstoMove.push_back(ball);
    }
}

void BallsAcceleratingTrigger::StopBallAcceleration(PoolBall* ball) {
    std::erase(BallstoMove, ball);
}

void BallsAcceleratingTrigger::FixedTick() {
    for (PoolBall* ball : BallstoMove) {
        if (ball->Body()) {
            // Acceleration mode ignores mass: over one 0.01 s world step the push changes the z
            // velocity by -0.75.
            ball->Body()->AddForce({0.0f, 0.0f, kPush}, P3::ForceMode::Acceleration);
        }
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
