#pragma once

#include "games/ludo/ui/popups/PopupBox.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

// The prize information. Opening closes the other popups and is reported to the host
// (LudoPrizeInfo).
class PriceInfoPopupBox : public PopupBox {
  public:
    Engine::Text* prizeText = nullptr;
    Engine::Button* closeButton = nullptr;

    static PriceInfoPopupBox* CreateUnder(Engine::GameObject* parent);

    void ShowPopup(bool show) override;

  protected:
    void Awake() override;
};

}  // namespace Korvell::Games::Ludo
