/*
 * Asks whether to leave the table and carries out the answer. Both answers close the popup and
 * then report to the platform through SendLeaveTable; yes first shows an overlay message and asks
 * the host to leave. The host comes from the popup base and also provides the table that the
 * report describes.
 */
#include "games/ludo/ui/popups/QuitPopupBox.h"

#include <exception>

#include "common/debugger/Debug.h"
#include "common/host/GameStatusEvents.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/ludo/launcher/LudoGameStatusEvent.h"
#include "games/ludo/ui/popups/IPopupHost.h"
#include "games/ludo/ui/popups/PopupWidgets.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;

// Builds the popup hidden and connects its two buttons. The dimmed background gets no button, so a
// tap beside the box is not an answer.
QuitPopupBox* QuitPopupBox::CreateUnder(Engine::GameObject* parent) {
    Engine::GameObject* root = PopupWidgets::Node(parent, "QuitPopup", {0.5f, 0.5f}, {0, 0});
    root->SetActive(false);
    auto* popup = root->AddComponent<QuitPopupBox>();
    popup->canDestroy = false;
    PopupWidgets::Panel(root, "Dim", "ui_dim", {0.5f, 0.5f}, {0, 0});
    Engine::GameObject* box =
        &PopupWidgets::Panel(root, "Box", "ui_popup_box", {0.5f, 0.5f}, {900, 520})->gameObject();
    popup->messageLbl = PopupWidgets::Label(box, "Message", "Are you sure you want to leave the table?",
                                            {0.5f, 0.6f}, {800, 240});
    popup->yesButton =
        PopupWidgets::ButtonWithLabel(box, "YesButton", "ui_button_red", "Yes", {0.3f, 0.18f}, {320, 110});
    popup->noButton =
        PopupWidgets::ButtonWithLabel(box, "NoButton", "ui_button_green", "No", {0.7f, 0.18f}, {320, 110});
    popup->yesButton->onClick.AddListener([popup] { popup->OnYes(); });
    popup->noButton->onClick.AddListener([popup] { popup->OnNo(); });
    return popup;
}

void QuitPopupBox::Awake() {
    // Set here as well as in CreateUnder, so it also holds for a popup made some other way.
    canDestroy = false;
}

// The overlay goes up before the leave request. If that request throws, the error is logged and
// the popup still closes and reports "Y"; without a host the request is skipped.
void QuitPopupBox::OnYes() {
    if (Common::OverlayMessage* overlay = Common::OverlayMessage::GetInstance()) {
        overlay->ShowMessage("Leaving...", false);
    }
    if (IPopupHost* host = Host()) {
        try {
            host->LeaveTable();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Leave table failed : ") + e.what());
        }
    }
    ShowPopup(false);
    SendLeaveTable("Y");
}

void QuitPopupBox::OnNo() {
    ShowPopup(false);
    SendLeaveTable("N");
}

// The record needs a table, so with no host or no current table this logs a warning and sends no
// event.
void QuitPopupBox::SendLeaveTable(const char* status) {
    const Common::BaseTable* table = Host() != nullptr ? Host()->CurrentTable() : nullptr;
    if (table == nullptr) {
        Debug::LogWarning("LudoLeaveTable without a table");
        return;
    }
    Common::NativePlatformCommunicator::SendEventToPlatform(
        LudoLeaveTableStatusEvent(table, Common::GameStatusEvents::LudoLeaveTable, status).GetData());
}

}  // namespace Korvell::Games::Ludo
