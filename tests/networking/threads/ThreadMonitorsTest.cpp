/*
 * Tests the registry of countdown timers with real threads: the tick sequence, ending, removal by
 * name, pointer or key, taken names, exceptions and shutdown. A RecordingTimer notes what its
 * thread does and offers hooks that run on that thread. The tests add timers to the process-wide
 * registry, poll until a thread has ticked or ended, and then compare the records. Short time
 * units let a countdown finish quickly, while a very long one keeps a timer asleep until the test
 * removes it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "networking/support/Wait.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/threads/WSTimerNames.h"

namespace Korvell::Networking::Websockets {
namespace {

using Testing::CountThreads;
using Testing::WaitUntil;

// Records every tick and EndTime; hooks let a test act from inside the timer's thread.
class RecordingTimer : public BaseTimerThread {
  public:
    RecordingTimer(int32_t count, int32_t timeUnit) : BaseTimerThread(count, timeUnit) {}

    // The tick is recorded before the hook runs, so a hook that throws still leaves its tick in
    // the list. The lock is released first, which lets a hook call Counts.
    void CountDown(int32_t counter) override {
        {
            std::lock_guard lock(mutex);
            counts.push_back(counter);
        }
        if (onCountDown) {
            onCountDown(counter);
        }
    }
    // A hook replaces the base behaviour, so it has to clear isRun itself or the timer ticks on.
    // endTimes rises before the hook and endTimesFinished after it, so a test can tell "entered"
    // from "completed".
    void EndTime() override {
        ++endTimes;
        if (onEndTime) {
            onEndTime();
        } else {
            BaseTimerThread::EndTime();
        }
        ++endTimesFinished;
    }
    // Copies under the lock, because the timer's thread may still be appending.
    std::vector<int32_t> Counts() {
        std::lock_guard lock(mutex);
        return counts;
    }
    std::size_t CountCalls() { return Counts().size(); }

    std::mutex mutex;
    std::vector<int32_t> counts;
    std::atomic<int> endTimes{0};
    std::atomic<int> endTimesFinished{0};
    // Both hooks are set before AddTimer, since the timer's thread reads them without a lock.
    std::function<void(int32_t)> onCountDown;
    std::function<void()> onEndTime;
};

class ThreadMonitorsTest : public ::testing::Test {
  protected:
    // The registry outlives each test, so a timer left in it would keep its name taken for the
    // next one.
    void TearDown() override { registry.ShutDownAll(); }

    static std::shared_ptr<RecordingTimer> Make(int32_t count, int32_t timeUnit) {
        return std::make_shared<RecordingTimer>(count, timeUnit);
    }

    ThreadMonitors& registry = ThreadMonitors::Instance();
};

constexpr int32_t kLongSleepMs = 60'000;  // never elapses within a test

// A count of n gives n + 1 ticks, as zero is ticked too: 4 yields 4, 3, 2, 1, 0 and then one
// EndTime.
TEST_F(ThreadMonitorsTest, CountsDownFromNToZeroThenEndsOnceAndStaysRegistered) {
    struct Case {
        int32_t count;
        std::vector<int32_t> expected;
    };
    const std::vector<Case> cases = {{0, {0}}, {1, {1, 0}}, {4, {4, 3, 2, 1, 0}}};
    for (const auto& c : cases) {
        auto timer = Make(c.count, 1);
        const std::string name = "count-" + std::to_string(c.count);
        ASSERT_TRUE(registry.AddTimer(name, timer));
        ASSERT_TRUE(WaitUntil([&] { return !timer->IsAlive(); }));
        EXPECT_EQ(timer->Counts(), c.expected) << "count " << c.count;
        EXPECT_EQ(timer->endTimes, 1);
        EXPECT_FALSE(timer->isRun);
        EXPECT_EQ(registry.GetTimer(name), timer) << "a timer that ends by itself stays registered";
    }
}

// Count 1 ticks 1 and 0. The first two EndTime calls leave isRun set, so each is followed by
// another tick of 0; the third clears it, giving four ticks and three ends.
TEST_F(ThreadMonitorsTest, EndTimeThatKeepsRunningTicksOnWithCountZero) {
    auto timer = Make(1, 1);
    timer->onEndTime = [&] {
        if (timer->endTimes == 3) {
            timer->isRun = false;
        }
    };
    ASSERT_TRUE(registry.AddTimer("keeps", timer));
    ASSERT_TRUE(WaitUntil([&] { return !timer->IsAlive(); }));
    EXPECT_EQ(timer->Counts(), (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(timer->endTimes, 3);
}

TEST_F(ThreadMonitorsTest, CountWrittenDuringTheRunRestartsTheCountdown) {
    auto timer = Make(2, 1);
    std::atomic<bool> restarted{false};
    timer->onCountDown = [&](int32_t counter) {
        // Restarts once only, as the second zero would otherwise begin yet another round. The 2
        // written here becomes 1 after the sleep, so the ticks go 2, 1, 0, 1, 0 and EndTime comes
        // only after the last.
        if (counter == 0 && !restarted.exchange(true)) {
            timer->executeCount = 2;  // read after the sleep, then decreased by one
        }
    };
    ASSERT_TRUE(registry.AddTimer("restart", timer));
    ASSERT_TRUE(WaitUntil([&] { return !timer->IsAlive(); }));
    EXPECT_EQ(timer->Counts(), (std::vector<int32_t>{2, 1, 0, 1, 0}));
    EXPECT_EQ(timer->endTimes, 1);
}

TEST_F(ThreadMonitorsTest, RemovingASleepingTimerEndsItWithoutAnotherTickOrEndTime) {
    auto timer = Make(5, kLongSleepMs);
    ASSERT_TRUE(registry.AddTimer("T1-To", timer));
    // The first tick shows that the thread is running and is at, or just before, its long sleep.
    ASSERT_TRUE(WaitUntil([&] { return timer->CountCalls() == 1; }));

    registry.RemoveTimer("T1-To");

    // The bound of 10 seconds is far below the 60-second sleep, so the thread can only end in time
    // if the removal interrupts it.
    ASSERT_TRUE(WaitUntil([&] { return !timer->IsAlive(); }, std::chrono::seconds(10)))
        << "the sleep was not interrupted";
    EXPECT_EQ(timer->Counts(), (std::vector<int32_t>{5}));
    EXPECT_EQ(timer->endTimes, 0);
    EXPECT_FALSE(timer->isRun);
    EXPECT_EQ(registry.GetTimer("T1-To"), nullptr);
}

TEST_F(ThreadMonitorsTest, RemovingAnUnknownOrFinishedTimerIsHarmless) {
    registry.RemoveTimer("nobody");
    auto timer = Make(0, 1);
    ASSERT_TRUE(registry.AddTimer("done", timer));
    ASSERT_TRUE(WaitUntil([&] { return !timer->IsAlive(); }));
    // The first call removes a timer whose thread has already ended, the second a name that is no
    // longer there.
    registry.RemoveTimer("done");
    registry.RemoveTimer("done");
    EXPECT_EQ(registry.GetTimer("done"), nullptr);
}

// The removal comes from the timer's own thread, so it must neither wait for that thread nor cut
// the hook short. endTimesFinished reaches 1 only if the hook ran to its end.
TEST_F(ThreadMonitorsTest, TimerThatRemovesItselfFromEndTimeFinishesEndTimeThenEnds) {
    auto timer = Make(0, 1);
    std::atomic<bool> stepAfterRemoval{false};
    timer->onEndTime = [&] {
        ThreadMonitors::Instance().RemoveTimer("self");
        // Still inside EndTime after the removal: this is where a time-out reports
        // the connection failure.
        stepAfterRemoval = ThreadMonitors::Instance().GetTimer("self") == nullptr;
        timer->isRun = false;
    };
    ASSERT_TRUE(registry.AddTimer("self", timer));
    ASSERT_TRUE(WaitUntil([&] { return !timer->IsAlive(); }));
    EXPECT_TRUE(stepAfterRemoval);
    EXPECT_EQ(timer->endTimesFinished, 1);
    EXPECT_EQ(registry.GetTimer("self"), nullptr);
}

TEST_F(ThreadMonitorsTest, ConditionalRemovalSparesANewerTimerUnderTheSameName) {
    auto old = Make(5, kLongSleepMs);
    ASSERT_TRUE(registry.AddTimer("T1-To", old));
    registry.RemoveTimer("T1-To");
    auto newer = Make(5, kLongSleepMs);
    ASSERT_TRUE(registry.AddTimer("T1-To", newer));

    // The name now belongs to the newer timer, so a removal that passes the old pointer must
    // return false and change nothing.
    EXPECT_FALSE(registry.RemoveTimerIfSame("T1-To", old.get()));
    EXPECT_EQ(registry.GetTimer("T1-To"), newer);
    EXPECT_TRUE(registry.RemoveTimerIfSame("T1-To", newer.get()));
    EXPECT_EQ(registry.GetTimer("T1-To"), nullptr);
}

TEST_F(ThreadMonitorsTest, RemovalByKeySparesHeartbeatsAndOtherTables) {
    const std::vector<std::string> names = {"LUDO-17-STimer", "LUDO-17-To",     "LUDO-17-TurnTimer",
                                            "HB-123",         "LUDO-99-STimer", "CARROM-4-To"};
    std::vector<std::shared_ptr<RecordingTimer>> timers;
    for (const auto& name : names) {
        auto timer = Make(5, kLongSleepMs);
        if (name.rfind("HB-", 0) == 0) {
            // HB-123 lacks the key anyway, so it would survive without this flag; LUDO-17-HB below
            // is the entry that proves the flag counts.
            timer->isNotRemoved = true;
        }
        timers.push_back(timer);
        ASSERT_TRUE(registry.AddTimer(name, timer));
    }
    // A heartbeat whose name contains the key is spared as well.
    auto heartbeat = Make(5, kLongSleepMs);
    heartbeat->isNotRemoved = true;
    ASSERT_TRUE(registry.AddTimer("LUDO-17-HB", heartbeat));

    registry.RemoveTimerByKey("LUDO-17");

    EXPECT_EQ(registry.TimerNames(),
              (std::vector<std::string>{"CARROM-4-To", "HB-123", "LUDO-17-HB", "LUDO-99-STimer"}));
    // The first three names contain the key. Their threads must end without EndTime, while index
    // 3, the heartbeat, goes on.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(WaitUntil([&] { return !timers[i]->IsAlive(); })) << names[i];
        EXPECT_EQ(timers[i]->endTimes, 0) << names[i];
    }
    EXPECT_TRUE(heartbeat->IsAlive());
    EXPECT_TRUE(timers[3]->IsAlive());
}

TEST_F(ThreadMonitorsTest, AddingUnderATakenNameFailsAndLeavesTheFirstTimerRunning) {
    // A thousand ticks of one unit keep the first timer busy well past the checks below.
    auto first = Make(1000, 1);
    auto second = Make(0, 1);
    ASSERT_TRUE(registry.AddTimer("taken", first));
    EXPECT_FALSE(registry.AddTimer("taken", second));
    EXPECT_FALSE(registry.AddTimer("null", nullptr));

    EXPECT_EQ(registry.GetTimer("taken"), first);
    EXPECT_EQ(registry.GetTimer("null"), nullptr);
    const auto ticks = first->CountCalls();
    // Progress beyond the count taken above shows that the refused second timer did not disturb
    // the first.
    EXPECT_TRUE(WaitUntil([&] { return first->CountCalls() > ticks + 2; })) << "first timer stopped";
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(second->CountCalls(), 0u);
}

// Ticks 3 and 2 are recorded, then the hook throws. The exception must stay within that thread:
// its EndTime is skipped, and the other timer still counts down to 0.
TEST_F(ThreadMonitorsTest, FailureInsideOneTimerEndsThatTimerOnly) {
    auto failing = Make(3, 1);
    failing->onCountDown = [](int32_t counter) {
        if (counter == 2) {
            throw std::runtime_error("broken tick");
        }
    };
    auto healthy = Make(3, 1);
    ASSERT_TRUE(registry.AddTimer("failing", failing));
    ASSERT_TRUE(registry.AddTimer("healthy", healthy));
    ASSERT_TRUE(WaitUntil([&] { return !failing->IsAlive() && !healthy->IsAlive(); }));
    EXPECT_EQ(failing->Counts(), (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(failing->endTimes, 0);
    EXPECT_EQ(healthy->Counts(), (std::vector<int32_t>{3, 2, 1, 0}));
    EXPECT_EQ(healthy->endTimes, 1);
}

TEST_F(ThreadMonitorsTest, ShutDownAllStopsEveryTimerAndLeavesNoThreadBehind) {
    // Clears leftovers first, so the thread count taken next is a true baseline.
    registry.ShutDownAll();
    const auto threadsBefore = CountThreads();

    std::vector<std::shared_ptr<RecordingTimer>> sleeping;
    for (int i = 0; i < 4; ++i) {
        sleeping.push_back(Make(3, kLongSleepMs));
        ASSERT_TRUE(registry.AddTimer("sleep-" + std::to_string(i), sleeping.back()));
    }
    sleeping[0]->isNotRemoved = true;  // heartbeats go too
    auto finished = Make(0, 1);        // ended by itself, still registered
    ASSERT_TRUE(registry.AddTimer("finished", finished));
    auto selfRemoved = Make(0, 1);
    selfRemoved->onEndTime = [&] {
        ThreadMonitors::Instance().RemoveTimer("self-removed");
        selfRemoved->isRun = false;
    };
    ASSERT_TRUE(registry.AddTimer("self-removed", selfRemoved));
    // Waits until the different states exist together: one timer ended but registered, one that
    // removed itself, and one that has begun its sleep.
    ASSERT_TRUE(WaitUntil([&] {
        return finished->endTimes == 1 && selfRemoved->endTimesFinished == 1 &&
               sleeping[3]->CountCalls() == 1;
    }));

    registry.ShutDownAll();

    EXPECT_TRUE(registry.TimerNames().empty());
    // Compared without polling, so the threads must be gone when ShutDownAll returns, including
    // that of the timer no longer registered.
    EXPECT_EQ(CountThreads(), threadsBefore);
    for (auto& timer : sleeping) {
        EXPECT_FALSE(timer->IsAlive());
        EXPECT_EQ(timer->endTimes, 0);
    }
}

// A thread cannot join itself, so the shutdown has to treat the calling timer differently and let
// its EndTime finish, while the other timer still ends.
TEST_F(ThreadMonitorsTest, ShutDownAllFromInsideATimerDoesNotDeadlock) {
    auto other = Make(3, kLongSleepMs);
    ASSERT_TRUE(registry.AddTimer("other", other));
    auto closer = Make(0, 1);
    closer->onEndTime = [&] {
        ThreadMonitors::Instance().ShutDownAll();
        closer->isRun = false;
    };
    ASSERT_TRUE(registry.AddTimer("closer", closer));
    ASSERT_TRUE(WaitUntil([&] { return closer->endTimesFinished == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return !other->IsAlive(); }));
    EXPECT_TRUE(registry.TimerNames().empty());
}

TEST(WSTimerNamesTest, JoinsServerAndTimerNameWithADash) {
    EXPECT_EQ(WSTimerNames::GetFormattedTimerName("LUDO-42", WSTimerNames::TO), "LUDO-42-To");
    // An empty server name still gets the dash.
    EXPECT_EQ(WSTimerNames::GetFormattedTimerName("", "HB"), "-HB");
}

}  // namespace
}  // namespace Korvell::Networking::Websockets
