/*
 * Builds a row of ridge sprites once per wheel and lays them out again in each LateUpdate. Attach
 * does the one-time work: it hides the tiles' pictures, creates as many ridges as whole pitches
 * fit, and calls Keep so they are placed before the first LateUpdate. Keep carries no state
 * between frames, since each position follows from the first tile's current z.
 */
#include "games/pool/view/PoolWheelRidges.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "games/pool/cue/PrecisionWheel.h"

namespace Korvell::Games::Pool {
namespace {

constexpr float kInset = 0.2f;  // ridges stop short of the wheel's ends

}  // namespace

PoolWheelRidges* PoolWheelRidges::Attach(Gameplay::PrecisionWheel& wheel) {
    if (auto* existing = wheel.GetComponent<PoolWheelRidges>()) {
        return existing;
    }
    auto* ridges = wheel.gameObject().AddComponent<PoolWheelRidges>();
    for (Engine::Transform* tile : wheel.wheelEmbossSpritesT) {
        if (tile == nullptr) {
            continue;
        }
        for (Engine::GameObject* child : tile->gameObject().children()) {
            if (auto* r = child->GetComponent<Engine::SpriteRenderer>()) {
                r->SetEnabled(false);
            }
        }
    }
    // With halfSize.z 1.6 the length is 3.2, and floor(3.2 / 0.3) gives 10 ridges. A wheel shorter
    // than one pitch gets none, and Keep then returns at once.
    const float length = 2.0f * wheel.halfSize.z;
    const int count = static_cast<int>(std::floor(length / kPitch));
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* o = Engine::GameObject::Create("WheelRidge" + std::to_string(i));
        o->SetParent(&wheel.gameObject(), false);
        o->transform().localRotation = Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
        auto* r = o->AddComponent<Engine::SpriteRenderer>();
        r->sprite = "PoolWheelRidge";
        r->size = {wheel.halfSize.x, 0.1f};  // inside the roller (0.75 of the 0.8 wide picture)
        r->sortingLayerName = "Foreground";
        r->sortingOrder = 12;
        ridges->ridges_.push_back(r);
    }
    ridges->Keep();
    return ridges;
}

void PoolWheelRidges::Keep() {
    const auto* wheel = GetComponent<Gameplay::PrecisionWheel>();
    if (wheel == nullptr || ridges_.empty()) {
        return;
    }
    const float half = wheel->halfSize.z;
    // A whole number of pitches, so the spacing stays even where the row wraps. With 10 ridges
    // span is 3.0: offset 1.4 and i = 1 give 1.4 + 0.3 + 1.5 = 3.2, wrapped to 0.2, so z is -1.3.
    const float span = kPitch * static_cast<float>(ridges_.size());
    const Engine::Transform* tile = wheel->wheelEmbossSpritesT[0];
    const float offset = tile != nullptr ? tile->localPosition.z : 0.0f;
    for (std::size_t i = 0; i < ridges_.size(); ++i) {
        // Wrapped into [-span/2, span/2) around the wheel's centre.
        float z = std::fmod(offset + kPitch * static_cast<float>(i) + span * 0.5f, span);
        // fmod keeps the sign of its dividend, so a tile scrolled far towards negative z needs
        // this shift.
        if (z < 0.0f) {
            z += span;
        }
        z -= span * 0.5f;
        Engine::SpriteRenderer* r = ridges_[i];
        r->transform().localPosition = {0.0f, 0.2f, z};
        const bool inside = std::abs(z) <= half - kInset;
        r->SetEnabled(inside);
        // Full alpha at the centre; with half 1.6, a ridge at z 1.3 gets about 0.64.
        r->color.a = inside ? 0.3f + 0.7f * std::cos(z / half * 1.3f) : 0.0f;
    }
}

void PoolWheelRidges::LateUpdate() {
    Keep();
}

}  // namespace Korvell::Games::Pool
