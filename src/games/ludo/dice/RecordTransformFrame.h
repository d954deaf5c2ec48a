#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Korvell::Games::Ludo {

// One recorded local pose of an object (a frame of a recorded die throw).
struct RecordTransformFrame {
    Engine::Vector3 localPosition;
    Engine::Quaternion localRotation;

    bool operator==(const RecordTransformFrame&) const = default;
};

}  // namespace Korvell::Games::Ludo
