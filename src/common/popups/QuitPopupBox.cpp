/*
 * Asks whether to leave the table and carries out the answer. CreateUnder builds the dialog hidden
 * and ties the two buttons to OnYes and OnNo. Each opening chooses the wording anew from the
 * host's current table, and both answers close the dialog before sending the same event with a
 * different letter.
 */
#include "common/popups/QuitPopupBox.h"

#include <exception>
#include <utility>

#include "common/debugger/Debug.h"
#include "common/launch/BaseTable.h"
#include "common/overlay/OverlayMessage.h"
#include "common/popups/IPopupHost.h"
#include "common/popups/PopupWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvell::Common::UI {

QuitPopupBox* QuitPopupBox::CreateUnder(Engine::GameObject* parent, Options options) {
    Engine::GameObject* root = PopupWidgets::Node(parent, "QuitPopup", {0.5f, 0.5f}, {0, 0});
    root->SetActive(false);
    auto* popup = root->AddComponent<QuitPopupBox>();
    popup->canDestroy = false;
    PopupWidgets::Panel(root, "Dim", "ui_dim", {0.5f, 0.5f}, {0, 0});
    Engine::GameObject* box =
        &PopupWidgets::Panel(root, "Box", "ui_popup_box", {0.5f, 0.5f}, {900, 520})->gameObject();
    popup->messageLbl = PopupWidgets::Label(box, "Message", options.message, {0.5f, 0.6f}, {800, 240});
    // Anchors 0.3 and 0.7 of the 900 wide box put the buttons 360 apart; at 320 wide that leaves
    // 40 between them.
    popup->yesButton =
        PopupWidgets::ButtonWithLabel(box, "YesButton", "ui_button_red", "Yes", {0.3f, 0.18f}, {320, 110});
    popup->noButton =
        PopupWidgets::ButtonWithLabel(box, "NoButton", "ui_button_green", "No", {0.7f, 0.18f}, {320, 110});
    popup->yesButton->onClick.AddListener([popup] { popup->OnYes(); });
    popup->noButton->onClick.AddListener([popup] { popup->OnNo(); });
    // Moved last, because the message label above still reads `options.message`.
    popup->options_ = std::move(options);
    return popup;
}

void QuitPopupBox::Awake() {
    canDestroy = false;
}

void QuitPopupBox::ShowPopup(bool show) {
    if (show) {
        // Without a host or a table the ordinary question is used.
        const BaseTable* table = Host() != nullptr ? Host()->CurrentTable() : nullptr;
        const bool real = table != nullptr && table->isRealTable && !options_.realTableMessage.empty();
        if (messageLbl != nullptr) {
            messageLbl->text = real ? options_.realTableMessage : options_.message;
        }
        if (options_.closesOthers) {
            HideOthers(this);
        }
    }
    PopupBox::ShowPopup(show);
}

void QuitPopupBox::OnYes() {
    if (OverlayMessage* overlay = OverlayMessage::GetInstance()) {
        overlay->ShowMessage("Leaving...", false);
    }
    if (IPopupHost* host = Host()) {
        // A failure to leave is logged and goes no further, so the dialog still closes and the
        // answer is still sent.
        try {
            host->LeaveTable();
        } catch (const std::exception& e) {
            Debugger::Debug::LogError(std::string("Leave table failed : ") + e.what());
        }
    }
    ShowPopup(false);
    // "Y" reports the player's choice, not the outcome: it is sent even when there was no host or
    // leaving failed.
    SendStatusEvent(options_.leaveEvent, "Y");
}

void QuitPopupBox::OnNo() {
    ShowPopup(false);
    SendStatusEvent(options_.leaveEvent, "N");
}

}  // namespace Korvell::Common::UI
