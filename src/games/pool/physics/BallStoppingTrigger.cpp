/*
 * Keeps the stop point of the rack channel level with the balls already lying there. The
 * collider's enter callback takes a ball off the accelerating trigger's push list, halts it and,
 * for a newly seen object ball, raises this object by one diameter. The raised height is also what
 * the accelerating trigger compares itself with to tell whether the rack is full.
 */
#include "games/pool/physics/BallStoppingTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/RigidBody.h"
#include "games/pool/physics/BallsAcceleratingTrigger.h"
#include "games/pool/physics/ColliderOwner.h"
#include "games/pool/physics/PoolBall.h"

namespace Korvell::Games::Pool::Gameplay {

namespace P3 = Engine::Physics3D;

void BallStoppingTrigger::Awake() {
    instance_ = this;
    initPosition = transform().localPosition;
    if (P3::Collider* c = ColliderOn(gameObject())) {
        c->onTriggerEnter = [this](P3::Collider& other) {
            if (PoolBall* ball = ComponentOf<PoolBall>(&other)) {
                OnBallEntered(*ball);
            }
        };
    }
}

void BallStoppingTrigger::OnBallEntered(PoolBall& ball) {
    if (ballsAcceleratingTrigger) {
        ballsAcceleratingTrigger->StopBallAcceleration(&ball);
    }
    if (ball.Body()) {
        ball.Body()->SetVelocity({});
    }
    // Tested after the halt, so a ball that already has its slot is still stopped.
    if (ball.IsCue() || std::find(slotted_.begin(), slotted_.end(), &ball) != slotted_.end()) {
        return;
    }
    slotted_.push_back(&ball);
    transform().localPosition += Engine::Vector3{0.0f, kBallDiameter, 0.0f};
}

void BallStoppingTrigger::Forget(const PoolBall* ball) {
    std::erase(slotted_, ball);
}

void BallStoppingTrigger::OnDestroy() {
    if (P3::Collider* c = ColliderOn(gameObject())) {
        // The callback captures this, so it must not outlive the component.
        c->onTriggerEnter = nullptr;
    }
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void BallStoppingTrigger::UpdateColliderPosition(int ballCount) {
    slotted_.clear();  // the slots below are the reconnection's, placed directly
    // Counted from initPosition, so repeated calls do not add up: three balls give 3 * 0.65 + 0.01
    // = 1.96 above it.
    transform().localPosition = initPosition + Engine::Vector3{0.0f, static_cast<float>(ballCount) * kBallDiameter + 0.01f, 0.0f};
}

void BallStoppingTrigger::Setforbreaking() {
    transform().localPosition = initPosition;
    slotted_.clear();
    if (ballsAcceleratingTrigger) {
        ballsAcceleratingTrigger->Clear();
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
