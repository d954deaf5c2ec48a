// The turn clock built from the seconds a server names: any value a frame carries gives a
// timer whose tick count and time left are what the seconds say, held within range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "session/timers/PhaseClock.h"
#include "session/timers/SessionTiming.h"
#include "session/timers/TurnCountdown.h"

namespace Korvell::Session {
namespace {

struct ClockTable {
    struct Player {
        std::string playerName;
    };
    std::string activePlayer;
    int32_t turnId = 0;
    Player gamePlayer;
};

class QuietTurnClock final : public TurnCountdown<ClockTable> {
  public:
    using TurnCountdown::TurnCountdown;

  protected:
    void OnRemaining(float, int32_t) override {}
    std::string TteFrame(const ClockTable&) const override { return "tte#{}"; }
};

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(TurnCountdownTest, TicksTwentyFiveTimesASecondOfTheTurn) {
    QuietTurnClock clock(15, 1000, 15, "T1", nullptr);
    EXPECT_EQ(clock.executeCount, 375);
}

TEST(TurnCountdownTest, ATurnTooLongForTheTickCountIsHeldAtTheLongest) {
    // 292999958 s, as a turn's "remainingTime" may say: 25 ticks a second overflow int32_t.
    QuietTurnClock longest(292999958, 1000, 10, "T1", nullptr);
    EXPECT_EQ(longest.executeCount, kMax);
    QuietTurnClock past(-292999958, 1000, 10, "T1", nullptr);
    EXPECT_EQ(past.executeCount, kMin) << "a negative turn stays one (nothing to show)";
}

TEST(TurnCountdownTest, TheTimeLeftIsTheSecondsNamedEvenAtTheEndsOfTheRange) {
    SessionTiming::SetSecondMs(1000);
    const PhaseClock clock(2000000000, -2000000000);
    EXPECT_NEAR(clock.Remaining(), 2.0e9f, 1.0e3f);
    const PhaseClock reversed(-2000000000, 2000000000);
    EXPECT_NEAR(reversed.Remaining(), -2.0e9f, 1.0e3f);
}

TEST(PhaseClockTest, TicksAreHeldWithinInt32) {
    EXPECT_EQ(PhaseClock::Ticks(15, 1000, 40), 375);
    EXPECT_EQ(PhaseClock::Ticks(kMax, 1000, 40), kMax);
    EXPECT_EQ(PhaseClock::Ticks(kMin, 1000, 40), kMin);
    EXPECT_EQ(PhaseClock::Ticks(0, 1000, 40), 0);
}

}  // namespace
}  // namespace Korvell::Session
