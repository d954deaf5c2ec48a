/*
 * Drives MainThreadDispatcher one engine frame at a time and compares the order in which actions
 * ran. The fixture creates a dispatcher in a freshly reset engine, tests dispatch actions that
 * append a name to a shared list, and each Frame call lets the dispatcher take its next work.
 * Together the tests fix the difference between queued actions, which run one per frame, and keyed
 * ones, which all run in the next frame ahead of the queued one. They also cover clearing, failing
 * actions and the life of the single instance.
 */
#include "common/dispatch/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"

namespace {

using Korvell::Common::MainThreadDispatcher;
using Korvell::Engine::Engine;
using Korvell::Engine::FramePhase;

class Dispatcher : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dispatcher is reached through static calls, so a reset must come before creation; an
        // instance left from another test would win over the new one.
        Engine::Instance().Reset();
        dispatcher_ = MainThreadDispatcher::CreateInScene();
    }
    void TearDown() override { Engine::Instance().Reset(); }

    // The name is copied into the action because it runs in a later frame, when the argument is
    // gone. The action also holds the fixture pointer, so it must not outlive the test.
    MainThreadDispatcher::Action Record(std::string name) {
        return [this, name] { ran_.push_back(name); };
    }
    void Frame() { Engine::Instance().Tick(0.016f); }

    // Owned by the scene, not by the fixture; it dangles once its object is destroyed or the
    // engine is reset.
    MainThreadDispatcher* dispatcher_ = nullptr;
    std::vector<std::string> ran_;
};

using Log = std::vector<std::string>;

TEST_F(Dispatcher, QueuedActionsRunOnePerFrameInOrder) {
    MainThreadDispatcher::DispatchOnMainThread(Record("a"));
    MainThreadDispatcher::DispatchOnMainThread(Record("b"));
    MainThreadDispatcher::DispatchOnMainThread(Record("c"));
    EXPECT_TRUE(ran_.empty()) << "nothing runs before a frame";
    Frame();
    EXPECT_EQ(ran_, (Log{"a"}));
    Frame();
    EXPECT_EQ(ran_, (Log{"a", "b"}));
    Frame();
    EXPECT_EQ(ran_, (Log{"a", "b", "c"}));
    // A further frame with nothing pending shows that finished actions do not run again.
    Frame();
    EXPECT_EQ(ran_.size(), 3u);
}

TEST_F(Dispatcher, FirstPendingActionPerIdentifierWins) {
    MainThreadDispatcher::DispatchOnMainThread("aim", Record("aim-1"));
    MainThreadDispatcher::DispatchOnMainThread("aim", Record("aim-2"));
    MainThreadDispatcher::DispatchOnMainThread("strength", Record("strength-1"));
    Frame();
    EXPECT_EQ(ran_, (Log{"aim-1", "strength-1"}));
    // Once it has started, the identifier takes a new action again.
    MainThreadDispatcher::DispatchOnMainThread("aim", Record("aim-3"));
    Frame();
    EXPECT_EQ(ran_, (Log{"aim-1", "strength-1", "aim-3"}));
}

TEST_F(Dispatcher, AllKeyedActionsRunBeforeTheQueuedOne) {
    MainThreadDispatcher::DispatchOnMainThread(Record("q1"));
    MainThreadDispatcher::DispatchOnMainThread(Record("q2"));
    MainThreadDispatcher::DispatchOnMainThread("k1", Record("k1"));
    MainThreadDispatcher::DispatchOnMainThread("k2", Record("k2"));
    // Both keyed actions were dispatched after q1 and q2 yet run before them, and they do not use
    // up the frame's one queued slot.
    Frame();
    EXPECT_EQ(ran_, (Log{"k1", "k2", "q1"}));
    Frame();
    EXPECT_EQ(ran_, (Log{"k1", "k2", "q1", "q2"}));
}

TEST_F(Dispatcher, ActionsRunAtTheEndOfTheFrameAfterRendering) {
    // The hooks write to the same list as the action, so a single comparison shows the order
    // across the phases.
    Engine::Instance().AddHook(FramePhase::Update, [this] { ran_.push_back("update"); });
    Engine::Instance().AddHook(FramePhase::LateUpdate, [this] { ran_.push_back("late"); });
    Engine::Instance().AddHook(FramePhase::Render, [this] { ran_.push_back("render"); });
    MainThreadDispatcher::DispatchOnMainThread(Record("action"));
    Frame();
    EXPECT_EQ(ran_, (Log{"update", "late", "render", "action"}));
}

TEST_F(Dispatcher, ActionDispatchedFromAnActionRunsInALaterFrame) {
    // The inner dispatch happens while an action is running, so it also shows that the dispatcher
    // accepts calls from inside its own actions.
    MainThreadDispatcher::DispatchOnMainThread([this] {
        ran_.push_back("outer");
        MainThreadDispatcher::DispatchOnMainThread(Record("inner"));
    });
    Frame();
    EXPECT_EQ(ran_, (Log{"outer"}));
    Frame();
    EXPECT_EQ(ran_, (Log{"outer", "inner"}));
}

// Clearing also writes a log line, so the test sends the log to a temporary file and reads it
// back. In the first frame q1 has started when the hook clears, so it still runs at the frame's
// end while q2 and q3 are dropped. The action under "k" records nothing, which leaves q1 and k2 in
// the list.
TEST_F(Dispatcher, ClearDropsQueuedNotStartedKeepsKeyedAndStarted) {
    // The process id keeps test processes running at the same time from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("korvell_dispatch_" + std::to_string(::getpid()) + ".log"))
            .string();
    // A file left by an earlier process with the same id could otherwise supply the first line
    // that is checked below.
    std::filesystem::remove(path);
    using Korvell::Common::Debugger::Debug;
    Debug::SetEngineLogEnabled(false);
    ASSERT_TRUE(Debug::SetLogFile(path));
    Debug::SetLogLevel(Korvell::Common::Debugger::LogLevel::Log);

    MainThreadDispatcher::DispatchOnMainThread(Record("q1"));
    MainThreadDispatcher::DispatchOnMainThread(Record("q2"));
    MainThreadDispatcher::DispatchOnMainThread(Record("q3"));
    // After the dispatcher's Update q1 has started; the clear comes later in the frame.
    const auto hook = Engine::Instance().AddHook(FramePhase::Update, [] {
        MainThreadDispatcher::ClearDispatchList();
        MainThreadDispatcher::DispatchOnMainThread("k", [] {});
    });
    Frame();
    // Without this the hook would clear and dispatch again in each of the following frames.
    Engine::Instance().RemoveHook(hook);
    MainThreadDispatcher::DispatchOnMainThread("k2", Record("k2"));
    Frame();
    Frame();
    EXPECT_EQ(ran_, (Log{"q1", "k2"}));
    EXPECT_EQ(MainThreadDispatcher::PendingQueuedCount(), 0u);

    // The log settings are global to the process, so they are set again here, ahead of the checks
    // on the file, where a failed assertion would leave the test early.
    Debug::SetLogFile("");
    Debug::SetLogLevel(Korvell::Common::Debugger::LogLevel::None);
    Debug::SetEngineLogEnabled(true);
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("[Log] MainThreadDispatcher.ClearDispatchList"), std::string::npos) << line;
    std::filesystem::remove(path);
}

// Two actions under one identifier within a frame, under each policy: what runs.
struct KeyPolicyCase {
    const char* name;
    MainThreadDispatcher::KeyPolicy policy;
    Log expected;
};

// Takes the parameter through WithParamInterface because Dispatcher already derives from Test;
// TestWithParam would bring in a second Test base.
class DispatcherKeyPolicy : public Dispatcher, public ::testing::WithParamInterface<KeyPolicyCase> {};

TEST_P(DispatcherKeyPolicy, ASecondActionUnderThePendingKeyFollowsThePolicy) {
    const auto policy = GetParam().policy;
    MainThreadDispatcher::DispatchOnMainThread("aim", Record("first"), policy);
    MainThreadDispatcher::DispatchOnMainThread("other", Record("other"), policy);
    // Here "aim" is still pending. KeepPending drops this action, ReplacePending puts it in the
    // place of the first, still ahead of "other", and RunEach adds it after "other". The queued
    // action comes last under each policy.
    MainThreadDispatcher::DispatchOnMainThread("aim", Record("second"), policy);
    MainThreadDispatcher::DispatchOnMainThread(Record("queued"));
    Frame();
    EXPECT_EQ(ran_, GetParam().expected);
    // The key is free again once its action started.
    ran_.clear();
    MainThreadDispatcher::DispatchOnMainThread("aim", Record("next"), policy);
    Frame();
    EXPECT_EQ(ran_, (Log{"next"}));
}

INSTANTIATE_TEST_SUITE_P(
    Policies, DispatcherKeyPolicy,
    ::testing::Values(
        KeyPolicyCase{"keepPending", MainThreadDispatcher::KeyPolicy::KeepPending, {"first", "other", "queued"}},
        KeyPolicyCase{"replacePending", MainThreadDispatcher::KeyPolicy::ReplacePending,
                      {"second", "other", "queued"}},
        KeyPolicyCase{"runEach", MainThreadDispatcher::KeyPolicy::RunEach,
                      {"first", "other", "second", "queued"}}),
    [](const ::testing::TestParamInfo<KeyPolicyCase>& param) { return std::string(param.param.name); });

// The clear removes q1 and q2 from around the kept action. The kept one then runs in the first
// frame and "turn" in the second; the third frame would show a cleared action that had survived.
TEST_F(Dispatcher, ClearKeepsKeptActionsInTheirPlace) {
    MainThreadDispatcher::DispatchOnMainThread(Record("q1"));
    MainThreadDispatcher::DispatchKeptOnMainThread(Record("start"));
    MainThreadDispatcher::DispatchOnMainThread(Record("q2"));
    MainThreadDispatcher::ClearDispatchList();
    MainThreadDispatcher::DispatchOnMainThread(Record("turn"));
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(ran_, (Log{"start", "turn"}));
}

TEST_F(Dispatcher, ClearKeepsKeyedPending) {
    MainThreadDispatcher::DispatchOnMainThread("k", Record("k"));
    MainThreadDispatcher::DispatchOnMainThread(Record("q"));
    MainThreadDispatcher::ClearDispatchList();
    Frame();
    Frame();
    EXPECT_EQ(ran_, (Log{"k"}));
}

TEST_F(Dispatcher, FirstInstanceWinsLaterOneDestroysItsObject) {
    MainThreadDispatcher* second = MainThreadDispatcher::CreateInScene();
    // A weak reference is taken before the frame because the raw pointer is no longer usable once
    // the object is destroyed.
    Korvell::Engine::WeakRef<Korvell::Engine::GameObject> secondObject(&second->gameObject());
    EXPECT_EQ(MainThreadDispatcher::instance(), dispatcher_);
    MainThreadDispatcher::DispatchOnMainThread(Record("once"));
    // Two queued actions are needed: if both dispatchers drained the queue, a single frame would
    // run both.
    MainThreadDispatcher::DispatchOnMainThread(Record("twice?"));
    Frame();
    EXPECT_FALSE(secondObject) << "the later dispatcher's object is destroyed";
    EXPECT_EQ(ran_, (Log{"once"})) << "only one dispatcher drains";
    EXPECT_EQ(MainThreadDispatcher::instance(), dispatcher_);
}

TEST_F(Dispatcher, FailingActionDoesNotStopTheOthers) {
    MainThreadDispatcher::DispatchOnMainThread("bad", [] { throw std::runtime_error("boom"); });
    MainThreadDispatcher::DispatchOnMainThread("good", Record("good"));
    // Throws an int, so handling only std::exception would not be enough to keep the later actions
    // running.
    MainThreadDispatcher::DispatchOnMainThread([] { throw 42; });
    MainThreadDispatcher::DispatchOnMainThread(Record("next"));
    MainThreadDispatcher::DispatchOnMainThread(MainThreadDispatcher::Action{});  // empty: nothing to run
    MainThreadDispatcher::DispatchOnMainThread(Record("last"));
    // Four actions were queued without a key, so four frames suffice even if the failing and the
    // empty one each use up a frame.
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_EQ(ran_, (Log{"good", "next", "last"}));
}

TEST_F(Dispatcher, PendingActionsDieWithTheInstanceAndNoneAreTakenWithout) {
    MainThreadDispatcher::DispatchOnMainThread(Record("stale"));
    MainThreadDispatcher::DispatchOnMainThread("k", Record("stale-k"));
    // Destroys the object at once, not at the end of a frame, so the checks below already see no
    // instance. From here until the next creation dispatcher_ must not be used.
    Korvell::Engine::GameObject::DestroyImmediate(&dispatcher_->gameObject());
    EXPECT_EQ(MainThreadDispatcher::instance(), nullptr);
    MainThreadDispatcher::DispatchOnMainThread(Record("orphan"));  // dropped, no crash
    EXPECT_EQ(MainThreadDispatcher::PendingQueuedCount(), 0u);
    EXPECT_EQ(MainThreadDispatcher::PendingKeyedCount(), 0u);

    dispatcher_ = MainThreadDispatcher::CreateInScene();
    EXPECT_EQ(MainThreadDispatcher::instance(), dispatcher_);
    MainThreadDispatcher::DispatchOnMainThread(Record("fresh"));
    Frame();
    // The second frame gives an action left over from the old instance a chance to show up after
    // "fresh".
    Frame();
    EXPECT_EQ(ran_, (Log{"fresh"}));
}

}  // namespace
