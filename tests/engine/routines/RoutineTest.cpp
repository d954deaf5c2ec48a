/*
 * Checks in which frame, and at which point in it, each kind of wait resumes a routine, and what
 * ends a routine early. Host provides the routines and writes its own frame callbacks to the same
 * log, so the order of events can be read from one list of strings with frame numbers. Tests start
 * routines, drive frames with Tick and compare the log. Further tests cover the number of fixed
 * steps per frame and the clock values.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/support/EngineFixture.h"

namespace Korvell::Engine {
namespace {

using Log = std::vector<std::string>;

// Counts live instances, to see that a stopped routine's locals are destroyed.
struct Alive {
    // The counter is held by reference and must outlive the routine whose frame contains this
    // object.
    explicit Alive(int& n) : count(n) { ++count; }
    ~Alive() { --count; }
    int& count;
};

// A component that logs its Update/LateUpdate, and the routines below log their steps.
class Host : public Component {
  public:
    explicit Host(Log& l) : log(l) {}
    Log& log;

    // The name is passed by value because the coroutine keeps its parameters across the wait; a
    // reference to a temporary string would dangle by then.
    Routine Steps(std::string name, float seconds) {
        log.push_back(name + ":begin");
        co_await WaitForSeconds{seconds};
        log.push_back(name + ":after " + std::to_string(Time::frameCount()));
    }
    Routine EndOfFrame(std::string name) {
        co_await WaitForEndOfFrame{};
        log.push_back(name + ":eof " + std::to_string(Time::frameCount()));
    }
    Routine EndOfFrameTwice(std::string name) {
        co_await WaitForEndOfFrame{};
        log.push_back(name + ":eof " + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame{};
        log.push_back(name + ":eof " + std::to_string(Time::frameCount()));
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate{};
        log.push_back("fixed-resumed " + std::to_string(Time::frameCount()));
    }
    // A pointer lets the test change the flag during the wait, so the flag must live as long as
    // the routine does.
    Routine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        log.push_back("until " + std::to_string(Time::frameCount()));
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        log.push_back("realtime " + std::to_string(Time::frameCount()));
    }
    Routine Guarded(int* alive) {
        Alive a(*alive);
        co_await WaitForSeconds{1.0f};
        log.push_back("guarded ran on");
    }
    Routine Child(bool fail) {
        log.push_back("child:start");
        // Two waits put the end in frame 2 when the routine is started before frame 1.
        co_await WaitForNextFrame{};
        co_await WaitForNextFrame{};
        if (fail) {
            throw std::runtime_error("child failed");
        }
        log.push_back("child:end " + std::to_string(Time::frameCount()));
    }
    Routine Parent(bool childFails) {
        log.push_back("parent:start");
        try {
            // An exception from the child is thrown again at this await, so an ordinary catch
            // handles it.
            co_await Child(childFails);
        } catch (const std::exception& e) {
            log.push_back(std::string("parent caught ") + e.what());
        }
        log.push_back("parent:end " + std::to_string(Time::frameCount()));
    }
    Routine Throws() {
        co_await WaitForNextFrame{};
        throw std::runtime_error("routine failed");
    }
    Routine Ticker() {
        // This never ends by itself; it runs until it is stopped along with its owner or by
        // handle.
        while (true) {
            log.push_back("tick " + std::to_string(Time::frameCount()));
            co_await WaitForNextFrame{};
        }
    }

    // Names of routines to start from inside Update, so that they begin in the middle of a frame.
    // The list is cleared there, so each starts once.
    std::vector<std::string> startInUpdate;

  protected:
    void Update() override {
        log.push_back("Update");
        for (const auto& name : startInUpdate) {
            StartRoutine(EndOfFrame(name));
        }
        startInUpdate.clear();
    }
    void FixedUpdate() override { log.push_back("FixedUpdate"); }
    void LateUpdate() override { log.push_back("LateUpdate"); }
};

class RoutineTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first, before any object is created.
        EngineFixture::SetUp();
        object = GameObject::Create("host");
        host = object->AddComponent<Host>(log);
    }
    Log log;
    GameObject* object = nullptr;
    Host* host = nullptr;
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceAndResumesInTheFrameTheSecondsHavePassed) {
    host->StartRoutine(host->Steps("s", 0.5f));
    EXPECT_EQ(log, (Log{"s:begin"}));
    // 0.25 is exact in binary, so two frames add up to exactly 0.5 and rounding cannot shift the
    // resume to a later frame.
    Tick(0.25f);  // t = 0.25
    Tick(0.25f);  // t = 0.5 → resumes in frame 2
    Tick(0.25f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "s:after 2"), 1);
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsForTheNextFrame) {
    // This frame makes the count 1, so a resume in the next frame is logged as 2.
    Tick(0.25f);
    log.clear();
    host->StartRoutine(host->Steps("z", 0.0f));
    EXPECT_EQ(log, (Log{"z:begin"}));
    Tick(0.25f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "z:after 2"), 1);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateAndRenderInStartOrder) {
    Engine::Instance().AddHook(FramePhase::Render, [this] { log.push_back("Render"); });
    host->startInUpdate = {"first", "second", "third"};
    Tick(0.01f);
    // FixedUpdate is absent because a frame of 0.01 s is shorter than the 0.02 s step.
    EXPECT_EQ(log, (Log{"Update", "LateUpdate", "Render", "first:eof 1", "second:eof 1", "third:eof 1"}));
}

TEST_F(RoutineTest, WaitingForEndOfFrameFromTheEndOfFrameMeansTheNextFrame) {
    host->StartRoutine(host->EndOfFrameTwice("twice"));
    Tick(0.01f);
    Tick(0.01f);
    // If the second wait were served in the same pass, both entries would read frame 1.
    EXPECT_EQ(std::count(log.begin(), log.end(), "twice:eof 1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "twice:eof 2"), 1);
}

TEST_F(RoutineTest, WaitForFixedUpdateResumesRightAfterTheNextFixedStep) {
    host->StartRoutine(host->Fixed());
    Tick(0.01f);  // no fixed step yet
    EXPECT_EQ(std::count(log.begin(), log.end(), "fixed-resumed 1"), 0);
    log.clear();
    Tick(0.01f);  // accumulator reaches 0.02
    // Half a step was carried over from the first frame, so the fixed step falls in the second.
    // The routine goes on straight after it and before LateUpdate.
    EXPECT_EQ(log, (Log{"Update", "FixedUpdate", "fixed-resumed 2", "LateUpdate"}));
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceWhenTrueElseInTheFrameItBecomesTrue) {
    bool flag = true;
    host->StartRoutine(host->Until(&flag));
    // Frame 0 shows that no frame was needed: the true condition let the routine run through
    // inside StartRoutine.
    EXPECT_EQ(log, (Log{"until 0"}));
    log.clear();
    flag = false;
    host->StartRoutine(host->Until(&flag));
    Tick(0.01f);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "until 1") == log.end());
    flag = true;
    Tick(0.01f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "until 2"), 1);
}

TEST_F(RoutineTest, RealtimeWaitsFollowTheInjectedClockNotTheFrameClock) {
    host->StartRoutine(host->Realtime(1.0f));
    // Five seconds of frame time pass while the injected clock stands still, so the wait must not
    // end.
    Tick(5.0f);
    EXPECT_TRUE(std::none_of(log.begin(), log.end(),
                             [](const std::string& s) { return s.rfind("realtime", 0) == 0; }));
    clock->Advance(1.0);
    // A frame of zero length gives the scheduler a chance to look at the clock without adding
    // frame time.
    Tick(0.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "realtime 2"), 1);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host->StartRoutine(host->Parent(false));
    // The child runs to its own first wait within the parent's start, before any frame.
    EXPECT_EQ(log, (Log{"parent:start", "child:start"}));
    Tick(0.01f, 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "child:end 2"), 1);
    // The parent goes on in the same frame in which the child ends, with no extra frame in
    // between.
    EXPECT_EQ(std::count(log.begin(), log.end(), "parent:end 2"), 1);
}

TEST_F(RoutineTest, ANestedRoutinesExceptionReachesTheAwaitingRoutine) {
    host->StartRoutine(host->Parent(true));
    Tick(0.01f, 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "parent caught child failed"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "parent:end 2"), 1);
    // The parent caught the exception, so it does not count as an error of the routine.
    EXPECT_TRUE(errors.empty());
}

TEST_F(RoutineTest, AnEscapingExceptionIsLoggedAndOtherRoutinesAndTheLoopGoOn) {
    host->StartRoutine(host->Throws());
    host->StartRoutine(host->Ticker());
    Tick(0.01f, 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("routine failed"), std::string::npos);
    // The other routine throws in frame 1; a tick in frame 3 shows that neither the loop nor this
    // routine was stopped by it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "tick 3"), 1);
}

TEST_F(RoutineTest, StopRoutineDestroysTheFrameWithoutResumingIt) {
    int alive = 0;
    const RoutineHandle h = host->StartRoutine(host->Guarded(&alive));
    EXPECT_EQ(alive, 1);
    host->StopRoutine(h);
    // The local is destroyed inside StopRoutine, before any further frame.
    EXPECT_EQ(alive, 0);
    // Two seconds are well past the 1 s wait, so a routine that was still scheduled would have run
    // on.
    Tick(2.0f);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "guarded ran on") == log.end());
    EXPECT_FALSE(Engine::Instance().routines().IsRunning(h));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    int alive = 0;
    host->StartRoutine(host->Guarded(&alive));
    object->SetActive(false);
    // Deactivating stops the routine at once, whereas the destroyed owner below is checked after a
    // frame.
    EXPECT_EQ(alive, 0);

    object->SetActive(true);
    host->StartRoutine(host->Guarded(&alive));
    GameObject::Destroy(object);
    Tick(0.01f);
    EXPECT_EQ(alive, 0);
    Tick(2.0f);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "guarded ran on") == log.end());
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
    host->StartRoutine(host->Ticker());
    host->SetEnabled(false);
    Tick(0.01f);
    // This holds only if the disabled host logs nothing after the tick.
    EXPECT_EQ(log.back(), "tick 1");
}

TEST_F(RoutineTest, StartRoutineOnAnInactiveObjectIsRefused) {
    object->SetActive(false);
    const RoutineHandle h = host->StartRoutine(host->Ticker());
    EXPECT_FALSE(h.valid());
    // Ticker would log "tick 0" as soon as it ran, so an empty log shows that its body never
    // began.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThisComponentsRoutines) {
    auto* other = GameObject::Create("other")->AddComponent<Host>(log);
    host->StartRoutine(host->Ticker());
    other->StartRoutine(other->Steps("other", 0.0f));
    host->StopAllRoutines();
    Tick(0.01f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "other:after 1"), 1);
    // "tick 0" is already in the log from the start, so the check looks for the tick of the next
    // frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), "tick 1"), 0);
}

// Fixed steps per frame for uneven frame times (0.02 s step, at most 8 per frame).
struct FixedCase {
    // The two lists run in parallel: steps[i] is the number of fixed steps expected in the frame
    // that lasts frames[i] seconds.
    std::vector<float> frames;
    std::vector<int> steps;
};
// Names the case in test listings.
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.frames.size() << " frames";
}

class FixedSteps : public Testing::EngineFixture, public ::testing::WithParamInterface<FixedCase> {};

class FixedCounter : public Component {
  public:
    int count = 0;
    float seenDelta = 0;

  protected:
    void FixedUpdate() override {
        ++count;
        // Inside FixedUpdate, deltaTime is the fixed step and not the length of the frame, which
        // the test checks against 0.02.
        seenDelta = Time::deltaTime();
    }
};

TEST_P(FixedSteps, CountPerFrame) {
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    std::vector<int> steps;
    for (float dt : GetParam().frames) {
        // The count runs on over all frames, so the difference gives the steps of this one.
        const int before = counter->count;
        Tick(dt);
        steps.push_back(counter->count - before);
    }
    EXPECT_EQ(steps, GetParam().steps);
    if (counter->count > 0) {
        EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);
    }
}

// Time left over is carried into the next frame. With 0.05 and 0.01, two steps leave 0.01, which
// the second frame fills up to one more step. With frames of 0.016 the sums are 0.016, 0.032,
// 0.028, 0.024 and 0.020, giving no step once and then one step each time. Zero and negative frame
// times run none.
INSTANTIATE_TEST_SUITE_P(
    Engine, FixedSteps,
    ::testing::Values(FixedCase{{0.02f, 0.02f}, {1, 1}}, FixedCase{{0.01f, 0.01f, 0.01f}, {0, 1, 0}},
                      FixedCase{{0.03f, 0.01f}, {1, 1}}, FixedCase{{0.05f, 0.01f}, {2, 1}},
                      FixedCase{{0.016f, 0.016f, 0.016f, 0.016f, 0.016f}, {0, 1, 1, 1, 1}},
                      // A stall runs at most 8 steps and drops the rest.
                      FixedCase{{1.0f, 0.02f}, {8, 1}}, FixedCase{{0.0f, -1.0f}, {0, 0}}));

TEST_F(RoutineTest, TimeValuesFollowTheFrames) {
    Tick(0.25f);
    Tick(0.5f);
    EXPECT_EQ(Time::frameCount(), 2u);
    EXPECT_DOUBLE_EQ(Time::time(), 0.75);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    clock->Advance(3.0);
    // The ticks added 0.75 s of frame time but left this clock alone; only Advance moves it, and
    // without needing a frame.
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 3.0);
    Time::SetTimeScale(0.5f);
    Tick(1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
    // The scale applies to the frame it runs in: 0.75 + 1.0 × 0.5 = 1.25, while the unscaled delta
    // stays at 1.
    EXPECT_DOUBLE_EQ(Time::time(), 1.25);
}

}  // namespace
}  // namespace Korvell::Engine
