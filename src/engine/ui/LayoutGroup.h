#pragma once

#include "engine/core/Component.h"

namespace Korvell::Engine {

// Stacks the active children that have a RectTransform, in sibling order: vertical
// stacks run from the top down, horizontal ones from the left. Each child keeps its own
// size (sizeDelta) and is anchored to the parent's top-left corner. The layout is applied
// in LateUpdate and by Rebuild().
class LayoutGroup : public Component {
  public:
    enum class Axis { Vertical, Horizontal };

    Axis axis = Axis::Vertical;
    float spacing = 0.0f;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;

    void Rebuild();

  protected:
    void LateUpdate() override { Rebuild(); }
};

}  // namespace Korvell::Engine
