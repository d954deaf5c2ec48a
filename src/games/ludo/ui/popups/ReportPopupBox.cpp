/*
 * Builds the issue report popup and controls when it may open, close and reset. CreateUnder puts
 * the popup and its ReportIssue form on the same object, fills the form's widget fields and then
 * binds it. The popup reaches the form only through two callbacks, one asking whether the keyboard
 * is visible and one resetting the form. ShowPopup honours the keyboard check, while
 * ClosePopUpForResult closes regardless.
 */
#include "games/ludo/ui/popups/ReportPopupBox.h"

#include <exception>

#include "common/debugger/Debug.h"
#include "common/popups/PopupWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/ludo/api/ReportIssue.h"

namespace Korvell::Games::Ludo {

namespace {

using Engine::GameObject;
using Engine::Vector2;

constexpr Vector2 kBox{960, 1400};
constexpr Vector2 kRow{840, 70};
// Narrower than the 840 wide player list it sits in, leaving 40 on either side when centred.
constexpr Vector2 kPlayerRow{760, 60};

// A switch drawn as a row: its background, a checkmark at the left and the label; the
// whole row takes the tap.
Engine::Toggle* ChoiceRow(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchor,
                          Vector2 size) {
    Engine::Image* row = PopupWidgets::Panel(parent, name, "ui_toggle_off", anchor, size);
    Engine::Image* check =
        PopupWidgets::Panel(&row->gameObject(), "Checkmark", "ui_toggle_on", {0.0f, 0.5f}, {size.y - 16, size.y - 16});
    // Sizes follow the row height: for a 70 high row the mark is 54 square at x offset 39, and the
    // label below starts at 82, clear of it.
    check->rectTransform().Place({0.0f, 0.5f}, {size.y * 0.5f + 4, 0.0f}, {size.y - 16, size.y - 16});
    // Keeps the mark from catching the tap meant for the row.
    check->raycastTarget = false;
    Engine::Text* text = PopupWidgets::Label(&row->gameObject(), "Label", label, {0.5f, 0.5f}, {0, 0}, 30);
    text->rectTransform().offsetMin = {size.y + 12, 0.0f};
    text->alignment = Engine::TextAnchor::MiddleLeft;
    auto* toggle = row->gameObject().AddComponent<Engine::Toggle>();
    toggle->graphic = check;
    return toggle;
}

// The anchor of row `index` from the top of a panel of `rows` rows.
Vector2 RowAnchor(std::size_t index, std::size_t rows) {
    // Rows must not be zero. With 4 rows the step is 0.25, so index 0 gives 0.875 and index 3
    // gives 0.125, the middles of the top and bottom quarters.
    const float step = 1.0f / static_cast<float>(rows);
    return {0.5f, 1.0f - step * (static_cast<float>(index) + 0.5f)};
}

}  // namespace

const std::vector<std::string>& ReportPopupBox::IssueLabels() {
    static const std::vector<std::string> labels = {"Dice issue", "Pawn movement issue", "Connection issue",
                                                    "Other"};
    return labels;
}

ReportPopupBox* ReportPopupBox::CreateUnder(Engine::GameObject* parent) {
    GameObject* root = PopupWidgets::Node(parent, "ReportIssuePopup", {0.5f, 0.5f}, {0, 0});
    root->SetActive(false);
    auto* popup = root->AddComponent<ReportPopupBox>();
    // The rest of this method depends on order: widgets are stored in the form first, Bind comes
    // after them, and the callbacks capture the finished form.
    popup->canDestroy = false;
    auto* form = root->AddComponent<ReportIssue>();
    popup->form = form;
    PopupWidgets::Panel(root, "Dim", "ui_dim", {0.5f, 0.5f}, {0, 0});
    GameObject* box = &PopupWidgets::Panel(root, "Box", "ui_popup_box", {0.5f, 0.5f}, kBox)->gameObject();
    PopupWidgets::Label(box, "Title", "Report an Issue", {0.5f, 0.95f}, {800, 80}, 44);

    // The issue choices, one row each.
    form->issues = IssueLabels();
    // The 4 stands for the number of issue labels and must change with it. Now the height is 320,
    // or 80 per row, which leaves 10 between rows 70 high; a fifth label would cut that to 64 and
    // make the rows overlap.
    GameObject* issues = PopupWidgets::Node(box, "Issues", {0.5f, 0.76f}, {kRow.x, 4 * (kRow.y + 10)});
    for (std::size_t i = 0; i < form->issues.size(); ++i) {
        // Toggles are added in label order, so a toggle's index is also the index of its issue
        // text.
        form->issuesToggles.push_back(ChoiceRow(issues, "Issue" + std::to_string(i), form->issues[i],
                                                RowAnchor(i, form->issues.size()), kRow));
    }

    // The comment field with its placeholder, and the warning under it.
    Engine::Image* fieldFace = PopupWidgets::Panel(box, "CommentsField", "ui_popup_field", {0.5f, 0.53f}, {840, 170});
    fieldFace->color = Engine::Color::FromBytes(235, 235, 240);
    auto* field = fieldFace->gameObject().AddComponent<Engine::InputField>();
    field->textComponent = PopupWidgets::Label(&fieldFace->gameObject(), "Text", "", {0.5f, 0.5f}, {0, 0}, 30);
    field->textComponent->alignment = Engine::TextAnchor::UpperLeft;
    field->textComponent->color = Engine::Color::FromBytes(30, 30, 40);
    field->textComponent->rectTransform().Stretch(16);
    Engine::Text* placeholder =
        PopupWidgets::Label(&fieldFace->gameObject(), "Placeholder", "Write your comment", {0.5f, 0.5f}, {0, 0}, 30);
    placeholder->alignment = Engine::TextAnchor::UpperLeft;
    placeholder->color = Engine::Color::FromBytes(130, 130, 140);
    placeholder->rectTransform().Stretch(16);
    field->placeholder = placeholder;
    form->commentsField = field;
    form->warningObj = PopupWidgets::Label(box, "Warning", "", {0.5f, 0.445f}, {840, 50}, 28);
    form->warningObj->color = Engine::Color::FromBytes(230, 80, 80);

    // The fraud switch, the button that opens the player list, and the list.
    ReportFraud& fraud = form->reportFraud;
    fraud.ReportFraudToggle = ChoiceRow(box, "ReportFraudToggle", "Report Fraud", {0.3f, 0.385f}, {400, 70});
    fraud.SelectFraudPlayerListButton = PopupWidgets::ButtonWithLabel(
        box, "SelectFraudPlayerListButton", "ui_button_green", "Select Players", {0.75f, 0.385f}, {340, 70});
    fraud.FraudUsersDropdownPanel =
        &PopupWidgets::Panel(box, "FraudUsersDropdownPanel", "ui_popup_list", {0.5f, 0.225f}, {840, 3 * 70 + 20})
             ->gameObject();
    // Makes one row per player on request. The list is laid out for three rows, so the index must
    // be 0 to 2; index 3 would give an anchor of about -0.17, below the panel.
    fraud.fraudUserTemplate = [](GameObject* list, std::size_t index, const std::string& name) {
        return ChoiceRow(list, "FraudUser_" + name, name, RowAnchor(index, 3), kPlayerRow);
    };

    // Filled in by ButtonWithLabel, so that the form can hold the button's text as well as the
    // button.
    Engine::Text* submitLabel = nullptr;
    form->SubmitButton = PopupWidgets::ButtonWithLabel(box, "SubmitButton", "ui_button_green", "Submit",
                                                       {0.5f, 0.06f}, {360, 90}, &submitLabel);
    form->submitButtonText = submitLabel;
    form->popup = popup;
    // Called once the form has its widgets and its popup.
    form->Bind();
    popup->isKeyboardVisible = [form] { return form->keyboardVisible(); };
    popup->resetForm = [form] { form->ResetForm(); };

    Engine::Button* close =
        PopupWidgets::ButtonWithLabel(box, "CloseButton", "ui_button_close", "", {0.94f, 0.96f}, {90, 90});
    close->onClick.AddListener([popup] { popup->ShowPopup(false); });
    return popup;
}

void ReportPopupBox::Awake() {
    canDestroy = false;
}

// Without a callback there is nothing to reset; calling an empty std::function would throw. A
// failing reset is logged, so it does not break the opening or closing that asked for it.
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
    // A close request is dropped whole while the keyboard is visible: the popup stays open and the
    // typed text is kept. Opening is not held back.
    if (!show && isKeyboardVisible && isKeyboardVisible()) {
        return;
    }
    HideOthers(this);
    PopupBox::ShowPopup(show);
    // Runs on opening and on closing alike, so input left from an earlier report does not carry
    // over.
    ResetForm();
}

// Skips the keyboard check by calling the base ShowPopup directly; going through this class's
// ShowPopup could leave the popup open.
void ReportPopupBox::ClosePopUpForResult() {
    HideOthers(this);
    PopupBox::ShowPopup(false);
    ResetForm();
}

}  // namespace Korvell::Games::Ludo
