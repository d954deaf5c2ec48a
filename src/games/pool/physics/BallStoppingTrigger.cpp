#include "games/pool/physics/BallStoppingTrigger.h"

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
            PoolBall* ball = ComponentOf<PoolBall>(&other);
            if (ball == nullptr) {
                return;
            }
            if (ballsAcceleratingTrigger) {
                ballsAcceleratingTrigger->StopBallAcceleration(ball);
            }
            if (ball->Body()) {
                ball->Body()->SetVelocity({});
            }
            if (!ball->IsCue()) {
                transform().localPosition += Engine::Vector3{0.0f, kBallDiameter, 0.0f};
            }
        };
    }
}

void BallStoppingTrigger::OnDestroy() {
    if (P3::Collider* c = ColliderOn(gameObject())) {
        c->onTriggerEnter = nullptr;
    }
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void BallStoppingTrigger::UpdateColliderPosition(int ballCount) {
    transform().localPosition = initPosition + Engine::Vector3{0.0f, static_cast<float>(ballCount) * kBallDiameter + 0.01f, 0.0f};
}

void BallStoppingTrigger::Setforbreaking() {
    transform().localPosition = initPosition;
    if (ballsAcceleratingTrigger) {
        ballsAcceleratingTrigger->Clear();
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
