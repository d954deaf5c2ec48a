#pragma once

#include "engine/core/Component.h"

namespace Korvell::Games::Ludo {

// Plays the practice tutorial unattended for a development host: it presses the
// tutorial's buttons, the roll button, the pawns and the pawn-choice popup the way a
// person would, and finally leaves for the host. Does nothing on a real table.
// Main thread.
class LudoPracticeBot : public Engine::Component {
  public:
    float delaySeconds = 0.3f;

  protected:
    void Update() override;
};

}  // namespace Korvell::Games::Ludo
