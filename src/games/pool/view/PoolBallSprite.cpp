/*
 * Gives a ball a flat picture on a child object and keeps it facing up. Attach finds or creates
 * the child, and LateUpdate then undoes whatever turn the child took from its parent.
 */
#include "games/pool/view/PoolBallSprite.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "games/pool/physics/PoolBall.h"
#include "games/pool/view/PoolSpriteArt.h"

namespace Korvell::Games::Pool {

PoolBallSprite* PoolBallSprite::Attach(Gameplay::PoolBall& ball) {
    Engine::GameObject& owner = ball.gameObject();
    // Looking through the children first makes repeated calls return the same picture instead of
    // stacking a second one.
    for (Engine::GameObject* child : owner.children()) {
        if (auto* existing = child->GetComponent<PoolBallSprite>()) {
            return existing;
        }
    }
    Engine::GameObject* o = Engine::GameObject::Create("BallPicture");
    o->SetParent(&owner, false);
    auto* r = o->AddComponent<Engine::SpriteRenderer>();
    r->sprite = PoolSpriteArt::BallSprite(ball.IsCue() ? 0 : ball.id);
    r->size = {2.0f * Gameplay::PoolBall::kRadius, 2.0f * Gameplay::PoolBall::kRadius};
    r->sortingLayerName = "Balls";
    // The cue ball sorts above the object balls within the layer.
    r->sortingOrder = ball.IsCue() ? 1 : 0;
    auto* sprite = o->AddComponent<PoolBallSprite>();
    // Laid flat at once, so the picture is right before its first LateUpdate.
    sprite->Keep();
    return sprite;
}

Engine::SpriteRenderer* PoolBallSprite::renderer() const {
    return GetComponent<Engine::SpriteRenderer>();
}

void PoolBallSprite::Keep() {
    transform().localPosition = {};
    transform().SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

void PoolBallSprite::LateUpdate() {
    Keep();
}

}  // namespace Korvell::Games::Pool
