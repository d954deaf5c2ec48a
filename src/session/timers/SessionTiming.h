#pragma once

#include <cstdint>

namespace Korvell::Session {

// The length of one protocol "second" in milliseconds for every session timer and the
// queue's busy windows (1000 in production). Tests shorten it so that countdowns of
// several seconds run in milliseconds; the counts and orders stay those of the
// protocol. Any thread.
class SessionTiming {
  public:
    static int32_t SecondMs();
    static void SetSecondMs(int32_t milliseconds);
    // Scales a duration given in production milliseconds (at least 1).
    static int32_t Scale(int32_t productionMs);
};

}  // namespace Korvell::Session
