#pragma once

#include <string>

#include "common/popups/PopupBox.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Common::UI {

// The prize information. Opening closes the other popups and is reported to the host
// when the game names an event.
class PriceInfoPopupBox : public PopupBox {
  public:
    // The game's part of the popup.
    struct Options {
        std::string openedEvent;  // host status event of the opening; empty: none
    };

    Engine::Text* prizeText = nullptr;
    Engine::Button* closeButton = nullptr;

    static PriceInfoPopupBox* CreateUnder(Engine::GameObject* parent, Options options);

    void ShowPopup(bool show) override;

  protected:
    void Awake() override;

  private:
    Options options_;
};

}  // namespace Korvell::Common::UI
