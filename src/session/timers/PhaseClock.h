#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "session/timers/SessionTiming.h"

namespace Korvell::Session {

// The clock of a phase of known length that a timer joins part-way: built with the
// seconds left (`count`) of a phase of `totalTime` seconds, it places the phase's start
// at now + count − totalTime protocol seconds on the monotonic clock and tells the
// seconds left from there, so neither late ticks nor a change of the device's clock move
// it. Any thread (immutable after construction).
class PhaseClock {
  public:
    PhaseClock(int32_t count, int32_t totalTime)
        : totalTime_(totalTime),
          startingTime_(std::chrono::steady_clock::now() +
                        std::chrono::milliseconds((static_cast<int64_t>(count) - totalTime) *
                                                  static_cast<int64_t>(SessionTiming::SecondMs()))) {}

    // The ticks of `everyMs` that cover `count` seconds of `timeUnit` ms each, the tick
    // count of a timer that shows this clock. The seconds are the server's, any value:
    // the count is held within int32_t (a negative one stays negative: nothing to show).
    static int32_t Ticks(int32_t count, int32_t timeUnit, int32_t everyMs) {
        const int64_t ticks = static_cast<int64_t>(timeUnit / everyMs) * count;
        return static_cast<int32_t>(std::clamp<int64_t>(ticks, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }

    // Seconds left of the phase; 0 or less once it is over.
    float Remaining() const {
        const double secondMs = SessionTiming::SecondMs();
        const double elapsedMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startingTime_).count();
        return static_cast<float>((totalTime_ * secondMs - elapsedMs) / secondMs);
    }
    std::chrono::steady_clock::time_point startingTime() const { return startingTime_; }

  private:
    int32_t totalTime_;
    std::chrono::steady_clock::time_point startingTime_;
};

}  // namespace Korvell::Session
