// The command queue's three rules (busy windows, epochs, background) with a recording
// service and an in-memory table list. One protocol second is 1000 ms here, so a window's
// count stays put for the length of a test step; waiting is in frame time (Update).
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "networking/threads/ThreadMonitors.h"
#include "session/queue/GameCommandExecuter.h"
#include "session/queue/QueueManager.h"
#include "session/timers/SessionTiming.h"

namespace Korvell::Session {
namespace {

using Networking::Websockets::ThreadMonitors;

// Stands in for the table list. An absent name gives no value, while a table without an epoch yet
// gives an empty string; the queue has to tell these two apart.
class FakeTables : public IQueueTables {
  public:
    std::map<std::string, std::string> queueIds;
    std::optional<std::string> GetQueueId(const std::string& name) const override {
        auto found = queueIds.find(name);
        return found == queueIds.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void SetQueueId(const std::string& name, const std::string& id) override {
        // Updates known tables only, so a new epoch cannot bring a cleared table back.
        if (queueIds.count(name))
            queueIds[name] = id;
    }
};

class RecordingSteps : public IQueuedSteps {
  public:
    std::vector<std::string> ran;  // "name:step"
    void ExecuteGameCommands(const std::shared_ptr<SessionCommand>& command, int identifier) override {
        // Recorded before the failure below, so a step that throws still appears in the list.
        ran.push_back(command->protocolName + ":" + std::to_string(identifier));
        if (command->data == "fail")
            throw std::runtime_error("step failed");
    }
};

class QueueManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SessionTiming::SetSecondMs(1000);
        // The table exists but has no epoch yet.
        tables_.queueIds["T-1"] = "";
    }
    // The monitors are a singleton, so executors a test leaves running would reach into the next
    // one.
    void TearDown() override { ThreadMonitors::Instance().ShutDownAll(); }

    std::shared_ptr<SessionCommand> Make(const std::string& name, bool background = false) {
        auto command = std::make_shared<SessionCommand>();
        command->protocolName = name;
        command->tableID = "T-1";
        command->isInBackGround = background;
        return command;
    }
    void Post(const std::string& name, int step, bool background = false) {
        queue_.PostExecute(Make(name, background), step, steps_);
    }
    // The units left in the table's busy window, or -1 when no window is open.
    int ExecutorCount() const {
        auto timer = ThreadMonitors::Instance().GetTimer(QueueManager::ExecutorName("T-1"));
        return timer ? timer->executeCount.load() : -1;
    }

    FakeTables tables_;
    std::shared_ptr<RecordingSteps> steps_ = std::make_shared<RecordingSteps>();
    // Only these two names open a window, of one second each. The queue is declared after the
    // tables it is given.
    QueueManager queue_{{{"start", 1}, {"rcona", 1}}, tables_};
};

TEST_F(QueueManagerTest, StartRunsAtOnceAndDelaysWhatFollowsByTheWindow) {
    Post("start", 4);
    EXPECT_EQ(steps_->ran, (std::vector<std::string>{"start:4"}));
    EXPECT_EQ(ExecutorCount(), 1);

    Post("turnchange", 5);
    Post("dicerolled", 7);
    EXPECT_EQ(steps_->ran.size(), 1u);
    // Just short of the window's one second; the 0.02 that follows brings the total to 1.01 and
    // releases both commands in the order they were posted.
    queue_.Update(0.99);
    EXPECT_EQ(steps_->ran.size(), 1u);
    queue_.Update(0.02);
    EXPECT_EQ(steps_->ran, (std::vector<std::string>{"start:4", "turnchange:5", "dicerolled:7"}));
}

TEST_F(QueueManagerTest, WithoutAWindowEveryMessageRunsInTheSameCall) {
    Post("cona", 1);  // no executor: "cona" opens no window of its own
    Post("seats", 2);
    Post("turnchange", 5);
    EXPECT_EQ(steps_->ran, (std::vector<std::string>{"cona:1", "seats:2", "turnchange:5"}));
    // No window was opened, so there is no executor and nothing is held back.
    EXPECT_EQ(ExecutorCount(), -1);
    EXPECT_EQ(queue_.DelayedCount(), 0u);
}

TEST_F(QueueManagerTest, ConaStartsANewEpochThatDropsAnOldDelayedTurnChange) {
    Post("start", 4);
    Post("turnchange", 5);  // waits in the old epoch
    // Copied, because the entry in the map is about to change.
    const std::string oldEpoch = tables_.queueIds["T-1"];
    Post("cona", 1);  // delayed too, but starts a new epoch at once
    EXPECT_NE(tables_.queueIds["T-1"], oldEpoch);
    EXPECT_EQ(tables_.queueIds["T-1"].rfind("T-1-", 0), 0u);
    // The window ends for both waiting commands, but the turn change carries the old epoch and is
    // dropped, leaving cona alone to run.
    queue_.Update(1.0);
    EXPECT_EQ(steps_->ran, (std::vector<std::string>{"start:4", "cona:1"}));
}

TEST_F(QueueManagerTest, RconaDiscardsEveryWaitingCommandAndRunsItselfASecondLater) {
    Post("start", 4);
    Post("turnchange", 5);
    Post("dicerolled", 7);
    Post("rcona", 12);
    // The two waiting commands are gone, and the one left is rcona itself.
    EXPECT_EQ(queue_.DelayedCount(), 1u);
    queue_.Update(0.5);
    EXPECT_EQ(steps_->ran, (std::vector<std::string>{"start:4"}));
    // Completes the full second: 0.5 + 0.5.
    queue_.Update(0.5);
    EXPECT_EQ(steps_->ran, (std::vector<std::string>{"start:4", "rcona:12"}));
    EXPECT_EQ(ExecutorCount(), 2);  // its own window of 1 plus the 1 it waited
}

TEST_F(QueueManagerTest, BackgroundCommandsAreNeverAppliedNotEvenLater) {
    Post("start", 4, /*background=*/true);
    Post("turnchange", 5, /*background=*/true);
    // Far longer than either window, so a command that was merely delayed would have run by now.
    // The background start opened no window either.
    queue_.Update(5);
    EXPECT_TRUE(steps_->ran.empty());
    EXPECT_EQ(ExecutorCount(), -1);
}

TEST_F(QueueManagerTest, CommandsForAMissingOrClearedTableAreDropped) {
    auto stray = Make("turnchange");
    stray->tableID = "other";
    queue_.PostExecute(stray, 5, steps_);
    EXPECT_TRUE(steps_->ran.empty());

    Post("start", 4);
    Post("turnchange", 5);
    // The turn change had a valid table when it was posted; the check is made again when its wait
    // is over.
    tables_.queueIds.clear();  // the match was cleared while it waited
    queue_.Update(2);
    EXPECT_EQ(steps_->ran, (std::vector<std::string>{"start:4"}));
}

TEST_F(QueueManagerTest, NameCaseDoesNotMatterForWindowsAndEpochs) {
    Post("START", 4);
    EXPECT_EQ(ExecutorCount(), 1);
    const std::string before = tables_.queueIds["T-1"];
    Post("Cona", 1);
    // "Cona" starts a new epoch just as "cona" does, even though it has to wait for the window
    // itself.
    EXPECT_NE(tables_.queueIds["T-1"], before);
}

TEST_F(QueueManagerTest, AFailingDirectStepReachesTheCallerAndADelayedOneEndsOnlyItself) {
    auto failing = Make("seats");
    failing->data = "fail";
    // No window is open yet, so the step runs inside the call and its exception comes straight
    // out.
    EXPECT_THROW(queue_.PostExecute(failing, 2, steps_), std::runtime_error);

    Post("start", 4);
    auto delayedFailing = Make("turnchange");
    delayedFailing->data = "fail";
    queue_.PostExecute(delayedFailing, 5, steps_);
    Post("dicerolled", 7);
    // The turn change throws during this update, yet the dice roll queued behind it still runs.
    EXPECT_NO_THROW(queue_.Update(1));
    EXPECT_EQ(steps_->ran, (std::vector<std::string>{"seats:2", "start:4", "turnchange:5", "dicerolled:7"}));
}

TEST(GameCommandExecuterTest, EndsAfterItsWindowAndRemovesOnlyItsOwnEntry) {
    auto& monitors = ThreadMonitors::Instance();
    const std::string name = QueueManager::ExecutorName("T-2");
    auto executor = std::make_shared<GameCommandExecuter>(0, 5, name);
    ASSERT_TRUE(monitors.AddTimer(name, executor));
    EXPECT_TRUE(executor->isNotRemoved);
    monitors.RemoveTimerByKey("T-2");  // a removal by table name spares it
    EXPECT_EQ(monitors.GetTimer(name), executor);
    // The executor takes itself off from its own thread, so the test polls, with a generous limit
    // for slow machines.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (monitors.GetTimer(name) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(monitors.GetTimer(name), nullptr);

    // A newer window under the same name survives an older executor's self-removal.
    auto newer = std::make_shared<GameCommandExecuter>(1000, 1000, name);
    ASSERT_TRUE(monitors.AddTimer(name, newer));
    // Compared by identity, not by name. The old executor is still held here, so its address
    // cannot have been reused by the newer one.
    EXPECT_FALSE(monitors.RemoveTimerIfSame(name, executor.get()));
    EXPECT_EQ(monitors.GetTimer(name), newer);
    // This test has no fixture to clean up after it, and the newer executor is still registered.
    monitors.ShutDownAll();
}

}  // namespace
}  // namespace Korvell::Session
