#pragma once

#include <boost/describe/class.hpp>

#include "engine/math/Vector2.h"

namespace Korvell::Games::Carrom {

// A board position or pull on the wire: {"x": .., "y": ..}, 32-bit floats, board units.
struct CoinVector2 {
    float x = 0.0f;
    float y = 0.0f;

    CoinVector2() = default;
    CoinVector2(float x_, float y_) : x(x_), y(y_) {}
    explicit CoinVector2(Engine::Vector2 v);
    Engine::Vector2 GetVector2() const;
    bool operator==(const CoinVector2&) const = default;
};

BOOST_DESCRIBE_STRUCT(CoinVector2, (), (x, y))

}  // namespace Korvell::Games::Carrom
