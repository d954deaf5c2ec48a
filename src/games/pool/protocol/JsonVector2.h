/*
 * Carries an engine 2-vector to and from its described wire form, component by component.
 */
#pragma once

#include <boost/describe/class.hpp>

#include "engine/math/Vector2.h"

namespace Korvell::Games::Pool {

// A 2-vector on the wire (32-bit floats).
struct JsonVector2 {
    float x = 0.0f;
    float y = 0.0f;

    JsonVector2() = default;
    JsonVector2(float x_, float y_) : x(x_), y(y_) {}
    explicit JsonVector2(Engine::Vector2 v) : x(v.x), y(v.y) {}
    Engine::Vector2 ToVector2() const { return {x, y}; }
    // Compares components exactly, without tolerance, so a NaN component makes a vector unequal to
    // itself.
    bool operator==(const JsonVector2&) const = default;
};

BOOST_DESCRIBE_STRUCT(JsonVector2, (), (x, y))

}  // namespace Korvell::Games::Pool
