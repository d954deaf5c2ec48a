/*
 * Runs a coin's glide and its shine sweep frame by frame. AnimateTo and TriggerShineAnim only
 * record a start state and raise a flag; Update does the moving and lowers the flag on arrival.
 * The two flags are independent, so both animations can run together.
 */
#include "games/carrom/board/CoinAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvell::Games::Carrom {

using Engine::Vector3;

int CoinAnimator::sortingOrderOffset = 5;

void CoinAnimator::Awake() { targetPos = transform().position(); }

void CoinAnimator::AnimateTo(Vector3 target, float multiplier) {
    // A new call replaces a glide in progress, which continues from wherever the coin is now.
    targetPos = target;
    speedMultiplier = multiplier;
    isAnimating = true;
}

void CoinAnimator::StopAnimation() { isAnimating = false; }

void CoinAnimator::UpdateSortingOrder(int coinId) {
    if (shineMaskTransform == nullptr || shineTransform == nullptr) {
        return;
    }
    if (auto* shine = shineTransform->gameObject().GetComponent<Engine::SpriteRenderer>()) {
        shine->sortingOrder = coinId + sortingOrderOffset;
    }
    if (auto* mask = shineMaskTransform->gameObject().GetComponent<Engine::SpriteMask>()) {
        mask->isCustomRangeActive = true;
        // Each coin id gets its own mask range, so one coin's mask is kept apart from its
        // neighbours' shines. With the offset at 5, id 3 draws its shine at 8 and spans 7 to 8.
        mask->frontSortingOrder = coinId + sortingOrderOffset;
        mask->backSortingOrder = coinId + sortingOrderOffset - 1;
    }
}

void CoinAnimator::TriggerShineAnim() {
    if (shineMaskTransform != nullptr) {
        shineMaskTransform->SetLocalEulerAngles(shineMaskRot);
    }
    if (shineTransform != nullptr) {
        shineTransform->localPosition = startShinePos;
    }
    animateShine = true;
}

void CoinAnimator::Update() {
    const float dt = Engine::Time::deltaTime();
    if (animateShine && shineTransform != nullptr) {
        Vector3& p = shineTransform->localPosition;
        // With the default positions and speed the sweep covers 5 units in about a second.
        p = Vector3::MoveTowards(p, endShinePos, shineSpeed * dt);
        if (std::abs(p.x - endShinePos.x) < 0.1f && std::abs(p.y - endShinePos.y) < 0.1f) {
            p = endShinePos;
            animateShine = false;
        }
    }
    if (isAnimating) {
        Engine::Transform& t = transform();
        // Lerp by a fixed share of the remaining way each frame: an easing that slows down
        // near the target.
        const Vector3 next = Vector3::Lerp(t.position(), targetPos, dt * animSpeed * speedMultiplier);
        // An easing alone only creeps closer, so the last stretch is snapped. At the default
        // speed, a 0.02 s frame covers a tenth of the remaining way, or a fifth with multiplier 2.
        if (Vector3::Distance(next, targetPos) <= posSnapDistance) {
            t.SetPosition(targetPos);
            isAnimating = false;
        } else {
            t.SetPosition(next);
        }
    }
}

}  // namespace Korvell::Games::Carrom
