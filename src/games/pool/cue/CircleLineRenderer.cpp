/*
 * Lays evenly spaced points on a flat circle around the object and hands them to its line
 * renderer.
 */
#include "games/pool/cue/CircleLineRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"

namespace Korvell::Games::Pool::Gameplay {

Engine::LineRenderer* CircleLineRenderer::Line() const {
    return GetComponent<Engine::LineRenderer>();
}

void CircleLineRenderer::SetRadius(float radius) {
    Engine::LineRenderer* line = Line();
    // With no segments there is no circle, and the angle step would divide by zero.
    if (line == nullptr || segments <= 0) {
        return;
    }
    line->useWorldSpace = false;
    line->loop = true;
    line->SetPositionCount(segments);
    xradius = radius;
    yradius = radius;
    for (std::int32_t i = 0; i < segments; ++i) {
        // With 24 segments the step is 15 degrees: 20, 35 and so on up to 365. The loop joins last
        // to first, so no point is repeated.
        const float a = (20.0f + static_cast<float>(i) * 360.0f / static_cast<float>(segments)) * Engine::Mathf::Deg2Rad;
        line->SetPosition(i, {std::sin(a) * xradius, 0.0f, std::cos(a) * yradius});
    }
}

}  // namespace Korvell::Games::Pool::Gameplay
