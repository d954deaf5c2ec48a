#pragma once

#include <string>

#include "common/popups/PopupBox.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Common::UI {

// The quit question. Yes shows "Leaving...", has the game manager send the close frame,
// closes and reports "Y" to the host; no closes and reports "N" (when the game names a
// leave event).
class QuitPopupBox : public PopupBox {
  public:
    // The game's part of the question.
    struct Options {
        std::string message;           // the question
        std::string realTableMessage;  // the question on a real-money table; empty: `message`
        bool closesOthers = false;     // opening closes the other popups
        std::string leaveEvent;        // host status event of the answer; empty: none
    };

    Engine::Text* messageLbl = nullptr;
    Engine::Button* yesButton = nullptr;
    Engine::Button* noButton = nullptr;

    static QuitPopupBox* CreateUnder(Engine::GameObject* parent, Options options);

    // Opening sets the question for the running table.
    void ShowPopup(bool show) override;
    void OnYes();
    void OnNo();

  protected:
    void Awake() override;

  private:
    Options options_;
};

}  // namespace Korvell::Common::UI
