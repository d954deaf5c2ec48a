#pragma once

#include <boost/describe/class.hpp>

#include "engine/math/Vector3.h"

namespace Korvell::Games::Pool {

// A 3-vector on the wire (32-bit floats, written in their shortest round-trip form, so
// a value read back is the same float).
struct JsonVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    JsonVector3() = default;
    JsonVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit JsonVector3(Engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    Engine::Vector3 ToVector3() const { return {x, y, z}; }
    bool operator==(const JsonVector3&) const = default;
};

BOOST_DESCRIBE_STRUCT(JsonVector3, (), (x, y, z))

}  // namespace Korvell::Games::Pool
