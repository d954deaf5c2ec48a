#pragma once

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace Korvell::Engine {
class ClipPlayer;
}

namespace Korvell::Games::Ludo {

// A repeating selection pulse on a tutorial marker (the pawn to tap): plays
// "PawnActiveForSelection", waits until it has stopped, waits `maxTimer` physics steps
// and starts again, for as long as the object is active. Main thread.
class SelectionSpriteAnim : public Engine::Component {
  public:
    static constexpr const char* ClipName = "PawnActiveForSelection";

    // Scene reference: the clip player holding the pulse clip.
    Engine::ClipPlayer* selectAnimation = nullptr;
    int maxTimer = 2;  // physics steps between two pulses
    int timer = 0;

  protected:
    void OnEnable() override;

  private:
    Engine::Routine Pulse();
};

}  // namespace Korvell::Games::Ludo
