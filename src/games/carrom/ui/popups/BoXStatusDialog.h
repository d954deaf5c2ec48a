#pragma once

#include <string>

#include "common/popups/PopupBox.h"

namespace Korvell::Engine {
class GameObject;
class Image;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Carrom {

struct StatusBroadcastData;
struct Table;

// The round status between two best-of-three rounds: who won the round, both players'
// rounds won, the next round and the countdown to it. Showing it closes every other
// popup. A fixed popup (not destroyed when it closes). Main thread.
class BoXStatusDialog : public Common::UI::PopupBox {
  public:
    Engine::Text* titleLbl = nullptr;
    Engine::Text* playerScoreLbl = nullptr;
    Engine::Text* opponentScoreLbl = nullptr;
    Engine::Text* timerMsgLbl = nullptr;
    Engine::Text* timerLbl = nullptr;
    Engine::Image* timerFill = nullptr;

    static BoXStatusDialog* CreateUnder(Engine::GameObject* parent);

    void Show(const Table& table, const StatusBroadcastData& statusData);
    // The remaining whole seconds ("" at 0) and a fill of remaining ÷ total.
    void UpdateStatusTimer(float remainingTime, float totalTime);
    void Hide();

    // Seconds as the dialog shows them: rounded half away from zero, "" when that is 0.
    static std::string SecondsText(float seconds);

  protected:
    void Awake() override;
};

}  // namespace Korvell::Games::Carrom
