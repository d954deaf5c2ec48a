#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Korvell::Engine::Physics3D {
class PhysicsWorld;
}

namespace Korvell::Games::Ludo {

class RecordableDice;

// Decides when the hidden die records a throw and when a recording is replayed on the
// visible die with the server's number on top. Recording happens while others play;
// the local player's roll then replays at once (or after at most 1000 ms of a running
// recording, after which the stored fallback throw is used instead).
//
// Frame-driven: Update once per frame before the physics steps (it runs the waits),
// EndOfFrame after the die's own frame hooks. Main thread only.
class RecordableDiceManager {
  public:
    // Clock time in 100-ns ticks (injectable for tests).
    using TickClock = std::function<std::int64_t()>;
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kMaxRecordingWaitTicks = 1000 * kTicksPerMillisecond;
    static constexpr float kGravity = -30.0f;
    // A throw still moving after this long is finished where it is (a die that never
    // settles must not keep recording forever).
    static constexpr float kMaxRecordingSeconds = 12.0f;

    RecordableDiceManager(RecordableDice& dice, std::uint32_t seed, TickClock clock = {});

    // World set-up: the scene's gravity becomes (0, −30, 0).
    void Start(Engine::Physics3D::PhysicsWorld& world);

    void RollForRecord(bool resetOnly);
    void OnDiceButton(int diceVal, std::function<void()> onReplayDone);
    void SetForBackUpWhenAppPaused();
    void ResetForNext() { RollForRecord(false); }

    void Update(float frameSeconds);
    void EndOfFrame() {}

    // Launch point (its local x is randomised in [−4, 4] per throw) and the point it
    // looks at; the throw goes along the launch point's forward axis.
    Engine::Vector3 launchPosition{0.0f, 3.0f, -3.0f};
    Engine::Vector3 launchDirTarget{0.0f, 0.0f, 0.0f};
    float diceForce = 1.0f;
    int requiredDiceValue = 1;

    bool IsWaitingForStop() const { return waitForStopActive_; }
    bool IsWaitingToShow() const { return showPending_; }
    std::int64_t DiceRollRequestTime() const { return diceRollRequestTime; }
    // Forward axis of the launch point after the last RollForRecord.
    Engine::Vector3 LaunchForward() const { return launchForward_; }

  private:
    void ShowNow();

    RecordableDice& dice_;
    std::mt19937 random_;
    TickClock clock_;
    std::int64_t diceRollRequestTime = 0;

    bool waitForStopActive_ = false;
    float waitForStopElapsed_ = 0.0f;

    bool showPending_ = false;
    int showValue_ = 1;
    std::function<void()> showCallback_;
    Engine::Vector3 launchForward_{0.0f, 0.0f, 1.0f};
};

}  // namespace Korvell::Games::Ludo
