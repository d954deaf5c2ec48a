#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Korvell::Engine {
class ClipPlayer;
}

namespace Korvell::Common {
struct BaseTable;
}

namespace Korvell::Common::UI {

class IPopupHost;

// The base of a table's popups. Open popups are kept on one stack shared by all; a
// popup is open exactly while it is on the stack, and "some popup is open" (which blocks
// board taps through the host) is true exactly while the stack is not empty. Hiding a
// popup takes that popup off the stack wherever it is, and destroys its object when
// `canDestroy` is set (copies such as the generic popup); the fixed popups clear it.
// Main thread.
class PopupBox : public Engine::Component {
  public:
    // The game's status record for a popup event: the JSON text of event `eventName`
    // for `table`, with the quit answer `leaveStatus` ("Y" or "N"), or empty for any
    // other event.
    using StatusRecord = std::function<std::string(const BaseTable& table, std::string_view eventName,
                                                   std::string_view leaveStatus)>;

    ~PopupBox() override;

    bool canDestroy = true;

    // Shows or hides the object and updates the stack.
    virtual void ShowPopup(bool show);
    // Updates the stack only; the caller animates the object in or out.
    virtual void ShowPopupWithAnimation(bool show);

    // Hides (ShowPopup(false)) every other popup that is on the stack.
    static void HideOthers(PopupBox* self);
    // True when any popup object in the scene is active.
    static bool IsAnyPopupVisible();
    // True while the stack is not empty.
    static bool IsPopupOpen();
    static const std::vector<PopupBox*>& Stack();
    bool IsOnStack() const;

    static void SetHost(IPopupHost* host);
    static IPopupHost* Host();
    // Set by the game's popup builder; without one the popups report nothing.
    static void SetStatusRecord(StatusRecord record);

  protected:
    void OnDestroy() override;

    // For popups that act only on a change of state: false when already `show`;
    // otherwise records it in `isOpen`, hides the other popups and, when opening, shows
    // the object.
    bool ChangeOpenState(bool show, bool& isOpen);
    // For animated popups: updates the stack (ShowPopupWithAnimation), shows the object
    // and plays `clip`; hiding plays `clip` and hides the object when it ends (unless the
    // popup was opened again meanwhile).
    void ShowAnimated(bool show, Engine::ClipPlayer* anim, const std::string& clip);

    // Sends the game's status record of `eventName` for the running table. Nothing for
    // an empty name (the game reports no such event) and, with a warning, without a table.
    static void SendStatusEvent(std::string_view eventName, std::string_view leaveStatus = {});

  private:
    void UpdateStack(bool show);
    Engine::Routine HideAfter(float seconds);
    static void NotifyHost();
};

}  // namespace Korvell::Common::UI
