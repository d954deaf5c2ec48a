/*
 * Rounds to hundredths through a 64-bit integer: 1.236 becomes 124.1, 124, then 1.24.
 */
#include "games/carrom/striker/StrikerHost.h"

#include <cstdint>

namespace Korvell::Games::Carrom {

float roundTothreeDecimal(float digit) {
    return static_cast<float>(static_cast<std::int64_t>(digit * 100.0f + 0.5f)) / 100.0f;
}

}  // namespace Korvell::Games::Carrom
