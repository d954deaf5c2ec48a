#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Korvell::Games::Carrom {

class GameManager;

// Plays for the local player through the inputs a person uses: on its own turn it drags
// the slider to the spot CarromBotAim picks (one of its own coins into a pocket; any coin
// in freestyle), waits for the striker to settle there, pulls back from the striker and
// lets go; and it presses the button of any open generic popup. Touches are injected as
// screen pointer events, through the main camera, and each step waits `delaySeconds` of
// frame time. It reads only the table, the board and the striker. Main thread.
class CarromBot : public Engine::Component {
  public:
    // The scene's game manager (found through GameManager::Instance() when null).
    GameManager* manager = nullptr;
    float delaySeconds = 0.4f;
    // Only confirms popups: the seat lets its turns run out.
    bool idle = false;
    // After this many own strikes the bot leaves the table (< 0: never).
    int leaveAfterStrikes = -1;

    int strikes() const { return strikes_; }

  protected:
    void Update() override;

  private:
    enum class Step { Wait, Slide, Settle, Pull, Release, Done };
    // True once `step` has been waited on for `seconds`.
    bool Ready(Step step, float seconds);
    bool ConfirmPopup();
    void Touch(int phase, Engine::Vector2 world);  // 0 down, 1 move, 2 up
    void PlanShot(GameManager& game);
    void Play(GameManager& game);

    Step step_ = Step::Wait;
    Step waitingOn_ = Step::Done;
    float waited_ = 0.0f;
    int moves_ = 0;  // touch moves made in the current drag
    float popupWaited_ = 0.0f;
    int strikes_ = 0;
    bool left_ = false;
    float strikerX_ = 0.0f;
    Engine::Vector2 from_;   // where the current drag began (world)
    Engine::Vector2 aimAt_;  // where the striker should go
    float pull_ = 0.0f;
};

}  // namespace Korvell::Games::Carrom
