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
// where it wants the cue ball to go, pulls the power meter and lets go; on the eight it
// first taps a pocket (the one its shot is planned for). The shot: of its legal balls
// (its group, the eight once on it, the lowest-numbered ball in nine-ball) and the six
// pockets, the pair with the gentlest cut whose two paths no other ball blocks, aimed at
// the ghost ball (the cue ball's place at contact) and struck harder the longer the
// paths; with no such pair, straight at its lowest legal ball. The break uses `power`.
// Each step waits `delaySeconds` of frame time. It reads only the table and the cue.
// Main thread.
class PoolBot : public Engine::Component {
  public:
    GameManager* manager = nullptr;
    Gameplay::CueController* controller = nullptr;
    float delaySeconds = 0.4f;
    float power = 0.6f;  // of the meter's whole pull
    // Does nothing: the seat lets its turns run out.
    bool idle = false;

    // The shot the bot plays on this turn.
    struct Shot {
        Gameplay::PoolBall* target = nullptr;  // none: no ball in play is a legal target
        Engine::Vector3 aimAt;                 // where the tap turns the cue
        std::int32_t pocketId = 0;             // 0: no pocket planned
        float power = 0.0f;                    // of the meter's whole pull
    };
    Shot Plan() const;
    // The ball the bot aims at on this turn (none: no ball in play is a legal target).
    Gameplay::PoolBall* Target() const { return Plan().target; }

  protected:
    void Update() override;

  private:
    enum class Step { Wait, Aim, Pull, Release, Done };
    // True once `step` has been waited on for delaySeconds.
    bool Ready(Step step);
    void Touch(int phase, Engine::Vector3 at);  // 0 down, 1 move, 2 up

    bool Legal(const Gameplay::PoolBall& ball) const;

    Step step_ = Step::Wait;
    Step waitingOn_ = Step::Done;
    float waited_ = 0.0f;
    std::int32_t calledTurn_ = -1;
    Engine::Vector3 pullFrom_;
    float pullPower_ = 0.0f;
};

}  // namespace Korvell::Games::Pool
