#pragma once

#include <memory>
#include <random>

#include "engine/core/Component.h"
#include "games/ludo/game/BotPacer.h"

namespace Korvell::Games::Ludo {

class BoardManager;
class GamePlayUIManager;
struct PawnInfo;

// Plays for the local player through the inputs a person uses: presses the roll button
// when it is usable, taps the cell of one of the pawns the board offers, picks an
// entry of the pawn-choice popup, and confirms a popup's button, each after
// `delaySeconds` of frame time. It reads only the screen and the board. Main thread.
class LudoBot : public Engine::Component {
  public:
    GamePlayUIManager* uiManager = nullptr;
    BoardManager* boardManager = nullptr;
    float delaySeconds = 0.3f;
    unsigned seed = 1;
    // Only confirms popups: the seat misses its turns.
    bool idle = false;
    // Once this many own rolls are made the bot answers the quit question with yes
    // (< 0: never).
    int leaveAfterRolls = -1;

  protected:
    void Start() override;
    void Update() override;

  private:
    // True once the current situation has been seen for delaySeconds.
    bool Ready(int situation);

    BotPacer pacer_;
    std::shared_ptr<PawnInfo> tapped_;
    int rolls_ = 0;
    bool left_ = false;
    std::mt19937 random_;
};

}  // namespace Korvell::Games::Ludo
