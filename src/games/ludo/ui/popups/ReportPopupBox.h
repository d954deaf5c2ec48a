#pragma once

#include <functional>

#include "common/popups/PopupBox.h"
#include "games/ludo/ui/popups/LudoPopupNames.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo {

// The issue report screen's popup behaviour. The form itself (choices, comment, submit)
// belongs to the report form; it hooks in through the two callbacks. Closing is refused
// while the on-screen keyboard is up; otherwise opening or closing closes the other
// popups, shows or hides the screen and resets the form.
class ReportPopupBox : public PopupBox {
  public:
    std::function<bool()> isKeyboardVisible;
    std::function<void()> resetForm;

    static ReportPopupBox* CreateUnder(Engine::GameObject* parent);

    void ShowPopup(bool show) override;
    // The match result arrived: close every popup, this one too, and reset the form.
    void ClosePopUpForResult();

  protected:
    void Awake() override;

  private:
    void ResetForm();
};

}  // namespace Korvell::Games::Ludo
