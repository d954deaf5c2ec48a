#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Korvell::Games::Pool {

class GameManager;
namespace Gameplay {
class CueController;
class PoolBall;
}  // namespace Gameplay

// Plays for the local player through the inputs a person uses: on its own turn it taps
// the target ball to aim (the lowest ball of its group, the eight once on it, the
// lowest-numbered ball in nine-ball), pulls the power meter to `power` and lets go; on
// the eight it first taps a pocket. Each step waits `delaySeconds` of frame time. It
// reads only the table and the cue. Main thread.
class PoolBot : public Engine::Component {
  public:
    GameManager* manager = nullptr;
    Gameplay::CueController* controller = nullptr;
    float delaySeconds = 0.4f;
    float power = 0.6f;  // of the meter's whole pull
    // Does nothing: the seat lets its turns run out.
    bool idle = false;

    // The ball the bot aims at on this turn (none: no ball in play is a legal target).
    Gameplay::PoolBall* Target() const;

  protected:
    void Update() override;

  private:
    enum class Step { Wait, Aim, Pull, Release, Done };
    // True once `step` has been waited on for delaySeconds.
    bool Ready(Step step);
    void Touch(int phase, Engine::Vector3 at);  // 0 down, 1 move, 2 up

    Step step_ = Step::Wait;
    Step waitingOn_ = Step::Done;
    float waited_ = 0.0f;
    std::int32_t calledTurn_ = -1;
    Engine::Vector3 pullFrom_;
};

}  // namespace Korvell::Games::Pool
