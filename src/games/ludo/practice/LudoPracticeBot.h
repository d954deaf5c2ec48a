#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "games/ludo/game/BotPacer.h"

namespace Korvell::Games::Ludo {

class BoardManager;
class GamePlayUIManager;
struct PawnInfo;

// Plays the practice tutorial unattended for a development host: it presses the
// tutorial's buttons, the roll button, the pawns and the pawn-choice popup the way a
// person would, each after `delaySeconds` of frame time, and finally leaves for the
// host. It reads the screen, the board and the tutorial's buttons only. Does nothing
// on a real table. Main thread.
class LudoPracticeBot : public Engine::Component {
  public:
    float delaySeconds = 0.3f;
    // Scene references; found through the practice manager when not set.
    GamePlayUIManager* uiManager = nullptr;
    BoardManager* boardManager = nullptr;

  protected:
    void Update() override;

  private:
    // True once the current situation has been seen for delaySeconds.
    bool Ready(int situation);

    BotPacer pacer_;
    int rolls_ = 0;
    std::shared_ptr<PawnInfo> tapped_;  // the first offered pawn of the roll last tapped
    bool started_ = false;
    bool left_ = false;
};

}  // namespace Korvell::Games::Ludo
