#pragma once

#include "games/ludo/ui/popups/PopupBox.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

// "Leave the table?" Yes shows "Leaving...", has the game manager send the close frame,
// closes and reports "Y" to the host (LudoLeaveTable); no closes and reports "N".
class QuitPopupBox : public PopupBox {
  public:
    Engine::Text* messageLbl = nullptr;
    Engine::Button* yesButton = nullptr;
    Engine::Button* noButton = nullptr;

    static QuitPopupBox* CreateUnder(Engine::GameObject* parent);

    void OnYes();
    void OnNo();

  protected:
    void Awake() override;

  private:
    static void SendLeaveTable(const char* status);
};

}  // namespace Korvell::Games::Ludo
