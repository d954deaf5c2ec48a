/*
 * Keeps the length of a protocol second in one process-wide atomic and scales durations by it.
 */
#include "session/timers/SessionTiming.h"

#include <algorithm>
#include <atomic>

namespace Korvell::Session {

namespace {
std::atomic<int32_t> gSecondMs{1000};
}

int32_t SessionTiming::SecondMs() {
    return gSecondMs.load();
}

void SessionTiming::SetSecondMs(int32_t milliseconds) {
    gSecondMs.store(std::max<int32_t>(1, milliseconds));
}

int32_t SessionTiming::Scale(int32_t productionMs) {
    // Multiplied in 64 bits to avoid overflow; with a 10 ms second, 40 becomes 0 and is raised to
    // 1.
    const int64_t scaled = static_cast<int64_t>(productionMs) * gSecondMs.load() / 1000;
    return static_cast<int32_t>(std::max<int64_t>(1, scaled));
}

}  // namespace Korvell::Session
