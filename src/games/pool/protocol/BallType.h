#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvell::Games::Pool {

// Kind of a pool ball. On the wire (Ball::type) a ball's kind is a text; see BallTypeText.
enum class BallType : std::int32_t { None = 0, Solid = 1, Stripe = 2, Cue = 3, Ball8 = 4 };

// "stripe", "solid", "8ball", "cue" (ignoring case) → the kind; anything else → None.
BallType ParseBallType(std::string_view text);
// The wire text of a kind ("solid", "stripe", "8ball", "cue"); empty for None.
std::string BallTypeText(BallType type);

}  // namespace Korvell::Games::Pool
