#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class LineRenderer;
}

namespace Korvell::Games::Pool::Gameplay {

// A circle drawn by the line renderer on the same object (added before this component):
// `segments` points in local coordinates, closed into a loop.
class CircleLineRenderer : public Engine::Component {
  public:
    std::int32_t segments = 24;
    float xradius = 0.0f;
    float yradius = 0.0f;

    // Point i at (sin a × xradius, 0, cos a × yradius), a = 20 + i × 360 / segments degrees.
    void SetRadius(float radius);
    Engine::LineRenderer* Line() const;
};

}  // namespace Korvell::Games::Pool::Gameplay
