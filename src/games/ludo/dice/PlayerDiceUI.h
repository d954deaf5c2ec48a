#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class Animator;
class Image;
class Transform;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

class RecordableDice;
class RecordableDiceManager;

// The local player's dice panel. With a dice manager the server's number is shown by
// replaying a recorded 3D throw; without one, by the panel's 2D animation. Either way
// the roll's two callbacks run once the number is on screen (for the 3D die, 45 frames
// before the throw ends). Main thread only.
class PlayerDiceUI : public Engine::Component {
  public:
    void prepareDiceForRoll();
    void PrepareDiceForSelf();
    void SetDiceValue(int diceRolledNumber, std::function<void()> onDiceRolledAnimationComplete,
                      std::function<void()> setDiceValueOnUI);
    void SyncDiceToPlayerUI();

    Engine::Animator* diceAnimator = nullptr;  // 2D dice (triggers "Roll<n>", "AnimateRoll")
    std::vector<std::string> diceValueSprites;
    Engine::Image* diceValueImage = nullptr;
    RecordableDice* refDice = nullptr;
    Engine::Transform* targetDice = nullptr;
    int diceValue = 1;
    RecordableDiceManager* _recordableDiceManager = nullptr;

  protected:
    void Awake() override;

  private:
    std::function<void()> OnDiceRolledAnimationComplete;
    std::function<void()> SetDiceValueonUI;
};

}  // namespace Korvell::Games::Ludo
