/*
 * Draws from 0 to 2147483647, both included, using a generator local to the call, so concurrent
 * callers share no generator state.
 */
#include "networking/threads/AppCommon.h"

#include <limits>
#include <random>

namespace Korvell::Networking::Websockets {

int32_t AppCommon::GetRandomNumber() {
    std::random_device seed;
    std::mt19937 generator(seed());
    std::uniform_int_distribution<int32_t> distribution(0, std::numeric_limits<int32_t>::max());
    return distribution(generator);
}

}  // namespace Korvell::Networking::Websockets
