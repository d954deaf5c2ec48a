#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "games/ludo/board/PawnType.h"

namespace Korvell::Games::Ludo::UI {

// The pawn-choice popup: when several of the player's own pawns share the tapped cell,
// one button per pawn (showing its score) lets the player choose. A scene singleton
// (Instance); main thread.
class ScorePopUpManager : public Engine::Component {
  public:
    static ScorePopUpManager* Instance();

    // Opens the popup at a screen point with `number` buttons, button i showing
    // scores[i]; `callback` receives the index of the button pressed.
    void ShowScorePopUp(const std::vector<int>& scores, int number, Engine::Vector3 pos, PawnType color,
                        std::function<void(int)> callback);
    // Shows (alpha 1) or hides (alpha 0) the buttons and the panel.
    void ShowPopUp(bool show);

    // For bots and tests: the popup waits for a press.
    bool IsOpen() const;
    int ButtonCount() const;
    // Presses button `index`, as a tap on it would; false when there is no such button.
    bool ClickButton(int index);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::vector<int> scores_;
    std::function<void(int)> callback_;
};

}  // namespace Korvell::Games::Ludo::UI
