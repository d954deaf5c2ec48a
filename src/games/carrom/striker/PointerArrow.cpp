/*
 * Turns one pull vector into the arrow's pose. SetScale rotates the object, stretches the base,
 * moves the tip and sizes the circle, then hands the same vector to ShowDots, which measures from
 * the tip. Start builds the dots once and leaves the arrow at zero length.
 */
#include "games/carrom/striker/PointerArrow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvell::Games::Carrom {

using Engine::Vector3;

void PointerArrow::Start() {
    for (int i = 0; i < kDotCount && dotTemplate; ++i) {
        Engine::GameObject* d = dotTemplate(&gameObject());
        if (d == nullptr) {
            continue;
        }
        if (auto* s = d->GetComponent<Engine::SpriteRenderer>()) {
            // Alpha is 1 / (i + 1): 1, 0.5, 0.33 and so on.
            s->color = Engine::Color(1, 1, 1, 1.0f / static_cast<float>(i + 1));
        }
        dot.push_back(d);
    }
    SetScale({0, 0});
}

void PointerArrow::OnDestroy() { dot.clear(); }

void PointerArrow::SetScale(Engine::Vector2 diff) {
    gameObject().SetActive(true);
    const float length = diff.magnitude();
    // A zero pull has no direction, so the last rotation stays.
    if (length > 0.0f) {
        // Up (0, 1) turned onto the pull.
        const float degrees = std::atan2(diff.y, diff.x) * 57.2957795f - 90.0f;
        transform().SetEulerAngles({0, 0, degrees});
    }
    if (arrowBase != nullptr) {
        arrowBase->localScale = {0.7f, length, 0.7f};
    }
    if (arrowTip != nullptr) {
        arrowTip->localPosition = {0, length, 0};
    }
    if (powerCircle != nullptr) {
        const float s = length * 0.35f * 0.5f;
        powerCircle->localScale = {s, s, s};
    }
    ShowDots(diff);
}

void PointerArrow::ShowDots(Engine::Vector2 force) {
    // World position, so the tip must be placed before this runs.
    const Vector3 tip = arrowTip != nullptr ? arrowTip->position() : transform().position();
    for (std::size_t k = 0; k < dot.size(); ++k) {
        const bool shown = k < static_cast<std::size_t>(kShownDots);
        dot[k]->SetActive(shown);
        if (shown) {
            // The gap scales with the pull: length 2 and dotDistance 1 put dots 2, 4 and 6 past
            // the tip.
            dot[k]->transform().SetPosition(tip + Vector3(force * (static_cast<float>(k + 1) * dotDistance)));
        }
    }
}

void PointerArrow::HideDots() {
    for (Engine::GameObject* d : dot) {
        d->SetActive(false);
    }
}

void PointerArrow::DisableArow() {
    // SetScale activates the object, so it must come before SetActive(false).
    SetScale({0, 0});
    gameObject().SetActive(false);
    HideDots();
}

}  // namespace Korvell::Games::Carrom
