#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Korvell::Engine {

// A polyline the view draws (aim lines, circles). Points are world positions, or local
// to the object's transform when useWorldSpace is off.
class LineRenderer : public Component {
  public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with copies of the last point (or zeros); shrinks from the end.
    void SetPositionCount(int count) {
        if (count < 0) {
            count = 0;
        }
        positions.resize(static_cast<std::size_t>(count), positions.empty() ? Vector3{} : positions.back());
    }
    // Out-of-range indices are ignored.
    void SetPosition(int index, Vector3 position) {
        if (index >= 0 && static_cast<std::size_t>(index) < positions.size()) {
            positions[static_cast<std::size_t>(index)] = position;
        }
    }
    Vector3 GetPosition(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < positions.size()
                   ? positions[static_cast<std::size_t>(index)]
                   : Vector3{};
    }
};

}  // namespace Korvell::Engine
