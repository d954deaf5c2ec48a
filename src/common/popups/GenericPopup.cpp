/*
 * Builds message boxes in code and runs the caller's action when a button is pressed. Build takes
 * the parent and look from Template, lets CreateUnder make the objects, then sets the default
 * texts and buttons. Callers adjust the result with SetYesButton and SetNoButton and show it
 * afterwards. Each way of closing ends in ShowPopup(false), where the base class takes the box off
 * the stack and destroys it.
 */
#include "common/popups/GenericPopup.h"

#include <exception>
#include <utility>

#include "common/debugger/Debug.h"
#include "common/popups/PopupWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvell::Common::UI {

// Non-owning, and cleared when the template is destroyed, so Build never reads a dead one.
GenericPopup* GenericPopup::Template = nullptr;

GenericPopup* GenericPopup::CreateUnder(Engine::GameObject* parent, const Look& look) {
    Engine::GameObject* root = PopupWidgets::Node(parent, look.objectName, {0.5f, 0.5f}, {0, 0});
    // Hidden until ShowPopup(true), which leaves the caller time to set texts and actions.
    root->SetActive(false);
    auto* popup = root->AddComponent<GenericPopup>();
    // Kept so that Build can hand the template's look on to each copy.
    popup->look_ = look;
    Engine::Button* dismisser = PopupWidgets::Panel(root, "BgDismisser", "ui_dim", {0.5f, 0.5f}, {0, 0})
                                    ->gameObject()
                                    .AddComponent<Engine::Button>();
    Engine::GameObject* box =
        &PopupWidgets::Panel(root, "Box", "ui_popup_box", {0.5f, 0.5f}, {900, 600})->gameObject();
    popup->title = PopupWidgets::Label(box, "Title", "", {0.5f, 0.85f}, {800, 80}, 44);
    popup->message = PopupWidgets::Label(box, "Message", "", {0.5f, 0.55f}, {800, 260});
    // The last argument receives the button's label, which SetYesButton later writes to.
    popup->yesButton = PopupWidgets::ButtonWithLabel(box, "YesButton", "ui_button_green", "Okay",
                                                     {0.7f, 0.15f}, {320, 110}, &popup->yesButtonTitle);
    popup->noButton = PopupWidgets::ButtonWithLabel(box, "NoButton", "ui_button_red", "No", {0.3f, 0.15f},
                                                    {320, 110}, &popup->noButtonTitle);
    // Without this option `closeButton` stays null, so code that uses it has to test it first.
    if (look.closeButton) {
        popup->closeButton =
            PopupWidgets::ButtonWithLabel(box, "CloseButton", "ui_button_close", "", {0.94f, 0.9f}, {90, 90});
        popup->closeButton->onClick.AddListener([popup] { popup->Cancel(); });
    }
    popup->bgDismisser = dismisser;
    popup->yesButton->onClick.AddListener([popup] { popup->PressYes(); });
    popup->noButton->onClick.AddListener([popup] { popup->PressNo(); });
    popup->bgDismisser->onClick.AddListener([popup] { popup->Cancel(); });
    return popup;
}

GenericPopup* GenericPopup::Build(const std::string& titleText, const std::string& messageText,
                                  bool isDismissable) {
    // A template is optional. Without one the popup gets a null parent and the default look.
    Engine::GameObject* parent = Template != nullptr ? Template->gameObject().parent() : nullptr;
    GenericPopup* popup = CreateUnder(parent, Template != nullptr ? Template->look_ : Look{});
    // A null action leaves OnYes empty, so pressing "Okay" just closes the popup.
    popup->SetYesButton("Okay", nullptr);
    popup->title->text = titleText;
    popup->message->text = messageText;
    popup->bgDismisser->gameObject().SetActive(isDismissable);
    if (popup->closeButton != nullptr) {
        popup->closeButton->gameObject().SetActive(isDismissable);
    }
    // Hidden by default for a one-button message. SetNoButton turns it on again.
    popup->noButton->gameObject().SetActive(false);
    return popup;
}

void GenericPopup::OnDestroy() {
    if (Template == this) {
        Template = nullptr;
    }
    PopupBox::OnDestroy();
}

// Replaces any earlier title and action. Returning `this` allows chaining, as in
// Build(...)->SetYesButton(...)->SetNoButton(...).
GenericPopup* GenericPopup::SetYesButton(const std::string& buttonTitle, std::function<void()> action) {
    yesButton->gameObject().SetActive(true);
    yesButtonTitle->text = buttonTitle;
    OnYes = std::move(action);
    return this;
}

GenericPopup* GenericPopup::SetNoButton(const std::string& buttonTitle, std::function<void()> action) {
    noButton->gameObject().SetActive(true);
    noButtonTitle->text = buttonTitle;
    OnNo = std::move(action);
    return this;
}

void GenericPopup::PressYes() {
    RunAndClose(OnYes);
}

void GenericPopup::PressNo() {
    RunAndClose(OnNo);
}

// Closes without running OnYes or OnNo, so a caller gets no callback when the box is dismissed.
void GenericPopup::Cancel() {
    ShowPopup(false);
}

// The action is taken by value, so the running copy stays valid even if it sets a new OnYes or
// OnNo. An empty action is skipped, because calling an empty std::function throws. A
// std::exception is logged here so that the popup still closes.
void GenericPopup::RunAndClose(std::function<void()> action) {
    if (action) {
        try {
            action();
        } catch (const std::exception& e) {
            Common::Debugger::Debug::LogError(std::string("Popup action failed : ") + e.what());
        }
    }
    // Closing comes after the action, so the popup is still on the stack while its action runs.
    ShowPopup(false);
}

}  // namespace Korvell::Common::UI
