#pragma once

#include <string>

#include "common/popups/PopupBox.h"
#include "games/ludo/ui/popups/LudoPopupNames.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

struct ConnectAckData;

// One rule line: a label and the fixed texts before and after its value.
struct RuleLine {
    Engine::Text* label = nullptr;
    std::string text1;
    std::string text2;
};

// The rules of the match being played: the speed panel or the classic panel. Opening
// closes the other popups and is reported to the host (LudoInfo).
class RulesPopup : public PopupBox {
  public:
    // Speed rules.
    RuleLine pointsForTile;
    Engine::Text* multiplierText = nullptr;
    RuleLine turnTimer;
    RuleLine gameTimer;
    RuleLine totalLives;
    // Classic rules.
    RuleLine gameplayText;
    RuleLine diceNumberToRolltext;
    RuleLine classicTurnTimerText;
    Engine::GameObject* speedLudoRulesObj = nullptr;
    Engine::GameObject* classicLudoRulesObj = nullptr;
    Engine::Button* closeButton = nullptr;
    bool isClassic = false;

    static RulesPopup* CreateUnder(Engine::GameObject* parent);

    void ShowPopup(bool show) override;
    // Fills both panels from the connect answer (once per match).
    void SetRulesPanelData(const ConnectAckData& data, bool classic);

  protected:
    void Awake() override;
};

}  // namespace Korvell::Games::Ludo
