/*
 * Runs two waits from Update: one for a thrown die to settle, one for a requested number to be
 * shown. RollForRecord launches a throw and starts the first; OnDiceButton starts the second,
 * which ends as soon as no recording is running. Both can be active at once, and dropping a
 * recording sends the show to the fallback throw.
 */
#include "games/ludo/dice/RecordableDiceManager.h"

#include <chrono>
#include <utility>

#include "common/debugger/Debug.h"
#include "engine/physics3d/PhysicsWorld.h"
#include "games/ludo/dice/RecordableDice.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;
using Engine::Vector3;

// One second is 1,000,000,000 ns, or 10,000,000 ticks, which equals kMaxRecordingWaitTicks.
std::int64_t SteadyTicks() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 100;
}

}  // namespace

RecordableDiceManager::RecordableDiceManager(RecordableDice& dice, std::uint32_t seed, TickClock clock)
    : dice_(dice), random_(seed), clock_(clock ? std::move(clock) : TickClock(&SteadyTicks)) {}

void RecordableDiceManager::Start(Engine::Physics3D::PhysicsWorld& world) {
    world.SetGravity({0.0f, kGravity, 0.0f});
}

void RecordableDiceManager::RollForRecord(bool resetOnly) {
    if (dice_.IsRecording()) {
        return;
    }
    if (resetOnly) {
        dice_.SetRendererState(false);
        dice_.SetPhysics(false);
        return;
    }
    std::uniform_real_distribution<float> xRange(-4.0f, 4.0f);
    launchPosition.x = xRange(random_);
    const Vector3 toTarget = launchDirTarget - launchPosition;
    // From (0, 3, -3) towards the origin this gives about (0, -0.71, 0.71). If the two points
    // coincide there is no direction to normalize, so forward is used.
    launchForward_ = toTarget.sqrMagnitude() > 0.0f ? toTarget.normalized() : Vector3::forward();
    // Must precede RecordMovement, because the recorder refuses to start while replaying.
    dice_.StopAnimation();
    Debug::Log("RollForRecord");
    dice_.SetRendererState(false);
    dice_.SetPhysics(true);
    dice_.Roll(launchPosition, launchForward_, diceForce, random_);
    dice_.RecordMovement();
    // A new wait replaces a running one.
    waitForStopActive_ = true;
    waitForStopElapsed_ = 0.0f;
}

void RecordableDiceManager::OnDiceButton(int diceVal, std::function<void()> onReplayDone) {
    diceRollRequestTime = clock_();
    showValue_ = diceVal;
    showCallback_ = std::move(onReplayDone);
    showPending_ = true;
    // Runs to its first wait at once.
    Update(0.0f);
}

void RecordableDiceManager::SetForBackUpWhenAppPaused() {
    if (dice_.IsRecording()) {
        dice_.ClearRecordedData();
        waitForStopActive_ = false;
        dice_.SetPhysics(false);
    }
}

void RecordableDiceManager::ShowNow() {
    showPending_ = false;
    requiredDiceValue = showValue_;
    dice_.SetDiceValue(showValue_);
    dice_.FakeRoll(std::exchange(showCallback_, nullptr));
}

void RecordableDiceManager::Update(float frameSeconds) {
    // Handled before the show, so a throw that finishes in this call can be replayed in the same
    // call.
    if (waitForStopActive_) {
        waitForStopElapsed_ += frameSeconds;
        if (!dice_.IsRecording()) {
            waitForStopActive_ = false;  // the recording was dropped meanwhile
        } else if (waitForStopElapsed_ >= 1.0f && dice_.IsStopped()) {
            waitForStopActive_ = false;
            dice_.FinishRecording();
        } else if (waitForStopElapsed_ >= kMaxRecordingSeconds) {
            Debug::LogWarning("RecordableDiceManager: the die did not settle, finishing the recording");
            waitForStopActive_ = false;
            dice_.FinishRecording();
        }
    }
    if (showPending_) {
        if (!dice_.IsRecording()) {
            ShowNow();
        } else if (clock_() - diceRollRequestTime > kMaxRecordingWaitTicks) {
            // Too late for the live throw: the fallback throw is shown instead.
            dice_.ClearRecordedData();
            waitForStopActive_ = false;
            ShowNow();
        }
    }
}

}  // namespace Korvell::Games::Ludo
