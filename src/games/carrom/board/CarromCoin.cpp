/*
 * Moves a coin between solid play and its pocketed state and keeps it on its agreed spot. A
 * pocket's HandlePocketed, or a server record through SetCoinObj, takes it out of play by way of
 * TakeOffBoard, and PrepareForStrike is the step that makes a coin solid and dynamic again. The
 * agreed spot travels in finalPos from Init or SetCoinObj to that step, while the animator may
 * still be gliding the transform.
 */
#include "games/carrom/board/CarromCoin.h"

#include <algorithm>
#include <string>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/RigidBody2DComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "games/carrom/board/CarromEffects.h"
#include "games/carrom/board/CarromPocket.h"
#include "games/carrom/board/CoinAnimator.h"
#include "games/carrom/board/CoinBouncer.h"

namespace Korvell::Games::Carrom {

using Common::Debugger::Debug;
using Engine::Vector2;
using Engine::Vector3;

void CarromCoin::Awake() {
    sprite_ = GetComponent<Engine::SpriteRenderer>();
    body_ = GetComponent<Engine::Physics2D::RigidBody2DComponent>();
    animator_ = GetComponent<CoinAnimator>();
    // Read once, before any pocketing has shrunk the coin, since every later scale is derived from
    // it.
    originalScale_ = transform().localScale;
    if (GetComponent<CoinBouncer>() == nullptr) {
        gameObject().AddComponent<CoinBouncer>();
    }
}

// The coin must already stand on its starting spot, because its current position becomes finalPos.
void CarromCoin::Init(int id) {
    coinId = id;
    isPocketed = false;
    finalPos = transform().position().xy();
    if (animator_ != nullptr) {
        animator_->UpdateSortingOrder(id);
    }
}

void CarromCoin::Tint(Engine::Color color) {
    if (sprite_ != nullptr) {
        sprite_->color = color;
    }
}

void CarromCoin::PrepareForStrike() {
    if (isPocketed) {
        return;
    }
    Debug::Log("CarromCoin : PrepareForStrike : " + gameObject().name() + " : " + std::to_string(coinId) + " : " +
               (isPocketed ? "True" : "False"));
    // A glide still running would pull the coin off finalPos again on the next frame.
    if (animator_ != nullptr) {
        animator_->StopAnimation();
    }
    Engine::Transform& t = transform();
    // Only x and y are agreed with the server; z keeps the coin's own depth.
    t.SetPosition({finalPos.x, finalPos.y, t.position().z});
    if (body_ != nullptr && body_->Body() != nullptr) {
        body_->GetCollider()->SetTrigger(false);
        body_->Body()->SetKinematic(false);
        body_->Body()->SetVelocity({0, 0});
        body_->Body()->SetAngularVelocity(0);
    }
    t.localScale = originalScale_;
    Tint(defaultColor);
}

// Out of play: no collisions, not pushed, not moved by the solver.
void CarromCoin::TakeOffBoard() {
    if (body_ != nullptr && body_->Body() != nullptr) {
        body_->Body()->SetKinematic(true);
        body_->Body()->SetVelocity({0, 0});
        body_->Body()->SetAngularVelocity(0);
        body_->GetCollider()->SetTrigger(true);
    }
    isPocketed = true;
    // Scaled from the original rather than the current size, so a repeated call leaves the coin at
    // 0.9 and not 0.81.
    transform().localScale = originalScale_ * kPocketedScale;
    Tint(pocketedColor);
}

void CarromCoin::SetCoinObj(const Coin& coin, bool animatePos) {
    if (coin.id != coinId) {
        return;
    }
    if (body_ != nullptr && body_->Body() != nullptr) {
        body_->Body()->SetVelocity({0, 0});
    }
    // Stored at once even when the move is animated, so a strike prepared in mid-glide still
    // starts from the agreed spot.
    finalPos = coin.pos.GetVector2();
    isPocketed = coin.isPocketed;
    const Vector3 target{finalPos.x, finalPos.y, transform().position().z};
    if (animatePos && animator_ != nullptr) {
        animator_->AnimateTo(target, 1.0f);
    } else {
        if (animator_ != nullptr) {
            // Ends any earlier glide, which would otherwise carry the coin away from the position
            // set here.
            animator_->StopAnimation();
        }
        transform().SetPosition(target);
    }
    if (coin.isPocketed) {
        // A coin the server names pocketed leaves play at once, wherever it was.
        TakeOffBoard();
    } else {
        // Back on the board: its physics comes back with the next PrepareForStrike, so the
        // way back does not push anything.
        transform().localScale = originalScale_;
        Tint(defaultColor);
    }
}

Coin CarromCoin::GetCoinObj() const {
    Coin c;
    c.id = coinId;
    c.color = std::string(CoinTypeName(type));
    // Reports where the coin is now, not finalPos, so a settled board is described as the strike
    // left it.
    c.pos = CoinVector2(transform().position().xy());
    c.isPocketed = isPocketed;
    return c;
}

// Unlike HandlePocketed, this has no guard and plays no sound: calling it on a pocketed coin just
// sends it gliding to the new target.
void CarromCoin::SetPocketed(Vector3 targetPos) {
    TakeOffBoard();
    if (animator_ != nullptr) {
        animator_->AnimateTo(targetPos, 1.0f);
    }
}

void CarromCoin::HandlePocketed(const CarromPocket& pocket) {
    // A coin already out of play must not replay the sound or restart its glide to the pocket.
    if (isPocketed) {
        return;
    }
    Debug::Log("HandlePocketed : " + std::to_string(pocket.PockectId()));
    TakeOffBoard();
    if (animator_ != nullptr && pocket.pointPoisition() != nullptr) {
        animator_->AnimateTo(pocket.pointPoisition()->position(), 2.0f);
    }
    if (effects != nullptr) {
        effects->Play(CarromClips::CORRECT_MEN_POCKETED, 1.0f, true);
    }
}

bool CarromCoin::isStoppedMoving() const {
    if (body_ == nullptr || body_->Body() == nullptr) {
        // A coin without a physics body counts as at rest, so it cannot hold up a wait for all
        // coins to stop.
        return true;
    }
    // The exact comparison with zero can succeed because FixedUpdate sets slow velocities to
    // exactly zero.
    return body_->Body()->IsSleeping() || body_->Body()->Velocity().magnitude() == 0.0f;
}

void CarromCoin::FixedUpdate() {
    // Cuts off the slow tail of a slide: a speed of 0.04 becomes 0, while 0.06 is left to decay.
    if (body_ != nullptr && body_->Body() != nullptr && body_->Body()->Velocity().magnitude() <= kRestSpeed) {
        body_->Body()->SetVelocity({0, 0});
    }
}

void CarromCoin::OnCollisionEnter2D(const Engine::Physics2D::Collision2D& collision) {
    // Loudness grows with impact speed up to full volume at 10: a speed of 4 gives 0.4, and 15
    // gives 1.
    const float volume = std::min(collision.relativeVelocity.magnitude() / 10.0f, 1.0f);
    if (effects != nullptr) {
        effects->Play(CarromClips::CARROMMEN_HIT_CARROMMEN, volume, false);
    }
}

}  // namespace Korvell::Games::Carrom
