#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/popups/PopupBox.h"
#include "games/ludo/ui/popups/LudoPopupNames.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo {

class ReportIssue;

// The issue report screen's popup behaviour. The form itself (choices, comment, submit,
// the fraud part) is the report form on the same object; it hooks in through the two
// callbacks. Closing is refused while the on-screen keyboard is up; otherwise opening or
// closing closes the other popups, shows or hides the screen and resets the form.
class ReportPopupBox : public PopupBox {
  public:
    std::function<bool()> isKeyboardVisible;
    std::function<void()> resetForm;
    // The form built with the screen (CreateUnder).
    ReportIssue* form = nullptr;

    // The issue choices the screen offers, in order.
    static const std::vector<std::string>& IssueLabels();
    // The whole screen, hidden: title, issue choices, comment field, warning, the fraud
    // switch with its list button and player list, submit and close, with its form.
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
