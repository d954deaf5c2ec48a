#pragma once

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace Korvell::Games::Ludo {

// The scroll bar under the tutorial's rules pages: a value from 0 (first page) to 1
// (last page) that a drag along the bar changes. Main thread.
class RulesScrollbar : public Engine::Component, public Engine::IDragHandler {
  public:
    float value() const { return value_; }
    // Clamped to 0..1.
    void SetValue(float value);
    // Moves the value by a drag of `pixels` over a track `trackPixels` long.
    void DragBy(float pixels, float trackPixels);

    void OnDrag(const Engine::PointerEventData& data) override;

  private:
    float value_ = 0.0f;
};

}  // namespace Korvell::Games::Ludo
