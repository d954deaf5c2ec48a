/*
 * Turns horizontal drags into a bar position, with every change going through SetValue.
 */
#include "games/ludo/practice/RulesScrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace Korvell::Games::Ludo {

void RulesScrollbar::SetValue(float value) {
    // clamp would let NaN through, so non-finite input becomes 0.
    value_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

void RulesScrollbar::DragBy(float pixels, float trackPixels) {
    if (trackPixels > 0.0f) {
        // A 50-pixel drag on a 200-pixel track adds 0.25.
        SetValue(value_ + pixels / trackPixels);
    }
}

void RulesScrollbar::OnDrag(const Engine::PointerEventData& data) {
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        DragBy(data.delta.x, rect->ScreenRect().width);
    }
}

}  // namespace Korvell::Games::Ludo
