/*
 * Builds the prize popup as a hidden tree and wires its close button back to ShowPopup. The prize
 * text starts empty and is reached through the public `prizeText`. An opening runs in a fixed
 * order: the other popups are hidden, the base class shows this one, then the host is told.
 */
#include "common/popups/PriceInfoPopupBox.h"

#include <utility>

#include "common/popups/PopupWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvell::Common::UI {

PriceInfoPopupBox* PriceInfoPopupBox::CreateUnder(Engine::GameObject* parent, Options options) {
    Engine::GameObject* root = PopupWidgets::Node(parent, "PrizeInfoPopup", {0.5f, 0.5f}, {0, 0});
    // Deactivated before the component is added, so the popup is built and wired unseen.
    root->SetActive(false);
    auto* popup = root->AddComponent<PriceInfoPopupBox>();
    popup->canDestroy = false;
    PopupWidgets::Panel(root, "Dim", "ui_dim", {0.5f, 0.5f}, {0, 0});
    Engine::GameObject* box =
        &PopupWidgets::Panel(root, "Box", "ui_popup_box", {0.5f, 0.5f}, {900, 700})->gameObject();
    PopupWidgets::Label(box, "Title", "Prize Information", {0.5f, 0.9f}, {800, 80}, 44);
    popup->prizeText = PopupWidgets::Label(box, "PrizeText", "", {0.5f, 0.5f}, {800, 400});
    popup->closeButton =
        PopupWidgets::ButtonWithLabel(box, "CloseButton", "ui_button_close", "", {0.92f, 0.92f}, {90, 90});
    popup->closeButton->onClick.AddListener([popup] { popup->ShowPopup(false); });
    popup->options_ = std::move(options);
    return popup;
}

void PriceInfoPopupBox::Awake() {
    // Repeats what CreateUnder sets, so the flag holds however the component was made.
    canDestroy = false;
}

void PriceInfoPopupBox::ShowPopup(bool show) {
    // Only opening closes the others: closing this one leaves a popup opened above it
    // (a notice that arrived meanwhile) where it is.
    if (show) {
        HideOthers(this);
    }
    PopupBox::ShowPopup(show);
    if (show) {
        SendStatusEvent(options_.openedEvent);
    }
}

}  // namespace Korvell::Common::UI
