#include "games/ludo/ui/popups/ReportPopupBox.h"

#include <exception>

#include "common/debugger/Debug.h"
#include "common/popups/PopupWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvell::Games::Ludo {

ReportPopupBox* ReportPopupBox::CreateUnder(Engine::GameObject* parent) {
    Engine::GameObject* root = PopupWidgets::Node(parent, "ReportIssuePopup", {0.5f, 0.5f}, {0, 0});
    root->SetActive(false);
    auto* popup = root->AddComponent<ReportPopupBox>();
    popup->canDestroy = false;
    PopupWidgets::Panel(root, "Dim", "ui_dim", {0.5f, 0.5f}, {0, 0});
    Engine::GameObject* box =
        &PopupWidgets::Panel(root, "Box", "ui_popup_box", {0.5f, 0.5f}, {960, 1400})->gameObject();
    PopupWidgets::Label(box, "Title", "Report an Issue", {0.5f, 0.95f}, {800, 80}, 44);
    PopupWidgets::Node(box, "Form", {0.5f, 0.5f}, {900, 1150});
    Engine::Button* close =
        PopupWidgets::ButtonWithLabel(box, "CloseButton", "ui_button_close", "", {0.94f, 0.96f}, {90, 90});
    close->onClick.AddListener([popup] { popup->ShowPopup(false); });
    return popup;
}

void ReportPopupBox::Awake() {
    canDestroy = false;
}

void ReportPopupBox::ResetForm() {
    if (!resetForm) {
        return;
    }
    try {
        resetForm();
    } catch (const std::exception& e) {
        Common::Debugger::Debug::LogError(std::string("Report form reset failed : ") + e.what());
    }
}

void ReportPopupBox::ShowPopup(bool show) {
    if (!show && isKeyboardVisible && isKeyboardVisible()) {
        return;
    }
    HideOthers(this);
    PopupBox::ShowPopup(show);
    ResetForm();
}

void ReportPopupBox::ClosePopUpForResult() {
    HideOthers(this);
    PopupBox::ShowPopup(false);
    ResetForm();
}

}  // namespace Korvell::Games::Ludo
