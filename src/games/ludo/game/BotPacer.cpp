/*
 * Accumulates frame time while Ready is called with one situation, and clears both fields when the
 * delay is reached, so the next action waits anew.
 */
#include "games/ludo/game/BotPacer.h"

#include "engine/loop/Time.h"

namespace Korvell::Games::Ludo {

bool BotPacer::Ready(int situation, float delaySeconds) {
    if (situation != situation_) {
        situation_ = situation;
        waited_ = 0.0f;
    }
    waited_ += Engine::Time::deltaTime();
    if (waited_ < delaySeconds) {
        return false;
    }
    Idle();
    return true;
}

void BotPacer::Idle() {
    situation_ = kIdle;
    waited_ = 0.0f;
}

}  // namespace Korvell::Games::Ludo
