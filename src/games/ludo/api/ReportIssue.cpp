/*
 * Holds the issue form's state in plain fields and copies it to the scene through Show(). Events
 * wired in Bind() update those fields; OnSubmitButton() validates them, places the report in the
 * game manager and starts the request, whose callbacks return through a weak reference. Two timed
 * routines hide the warning and close the form after a success. ResetForm() stops both and is
 * shared by opening and closing, so no state carries over from one showing to the next.
 */
#include "games/ludo/api/ReportIssue.h"

#include "common/debugger/Debug.h"
#include "common/popups/PopupBox.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/ludo/game/LudoGameManager.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;

// An empty string counts as blank too, since the search finds no other character in it.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Characters, not bytes: a single accented letter is one character.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        // In UTF-8 a continuation byte has the top bits 10, so masking with 0xC0 leaves 0x80 and
        // the byte is skipped. For "é", bytes C3 A9, C3 gives C0 and is counted, A9 gives 80 and
        // is not: one character.
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) {
            ++count;
        }
    }
    return count;
}

}  // namespace

void ReportIssue::Bind() {
    for (std::size_t i = 0; i < issuesToggles.size(); ++i) {
        if (issuesToggles[i] != nullptr) {
            issuesToggles[i]->onValueChanged.AddListener([this, i](bool on) { SetIssue(i, on); });
        }
    }
    if (commentsField != nullptr) {
        commentsField->onValueChanged.AddListener([this](const std::string& text) { OnCommentChanged(text); });
        commentsField->onEndEdit.AddListener([this](const std::string&) { OnCommentEndEdit(); });
    }
    if (SubmitButton != nullptr) {
        SubmitButton->onClick.AddListener([this] { OnSubmitButton(); });
    }
    reportFraud.Bind();
    Show();
}

void ReportIssue::Instanstiate(const Table& table) {
    reportFraud.Instanstiate(table);
}

bool ReportIssue::ShowPopup(bool show) {
    if (popup != nullptr) {
        // The popup refuses to close while the keyboard is up, closes the others and
        // resets the form.
        popup->ShowPopup(show);
        // The popup may have refused, so the result is read back from its actual state.
        return shown() == show;
    }
    if (!show && keyboardVisible()) {
        return false;
    }
    if (auto* manager = LudoGameManager::Instance()) {
        manager->CloseOpenedPopUps();
    }
    // Set after the other popups are closed, so the state asked for is the one that remains.
    shown_ = show;
    ResetForm();
    return true;
}

// Unlike ShowPopup(false), neither branch asks about the keyboard, so a result closes the form
// even in the middle of typing.
void ReportIssue::ClosePopUpForResult() {
    if (popup != nullptr) {
        // The table closes its fixed popups itself; a notice (disqualification) stays.
        Close();
        return;
    }
    if (auto* manager = LudoGameManager::Instance()) {
        manager->CloseOpenedPopUps();
    }
    shown_ = false;
    ResetForm();
}

void ReportIssue::SetIssue(std::size_t index, bool on) {
    // Checked against issues, not the switches, because chosen_ later indexes issues on submit.
    if (index >= issues.size()) {
        return;
    }
    // One index makes the choices exclusive. Turning 2 on while 0 is chosen sets chosen_ to 2, and
    // Show() turns switch 0 off; a late "off" for 0 no longer matches and changes nothing.
    if (on) {
        chosen_ = static_cast<int>(index);
    } else if (chosen_ == static_cast<int>(index)) {
        chosen_ = -1;
    }
    Show();
}

void ReportIssue::OnCommentChanged(const std::string& text) {
    // The old text must be saved before it is overwritten, since it is what a cancel restores. If
    // a cancel changes "good" to "", filledText_ holds "good" and OnCommentEndEdit() puts it back.
    filledText_ = commentsField_;
    commentsField_ = text;
    lastChangeByCancel_ = commentsField != nullptr && commentsField->wasCanceled();
}

void ReportIssue::OnKeyboardCancelled() {
    commentsField_ = filledText_;
    keyBoardClosed_ = true;
    Show();
}

void ReportIssue::OnCommentEndEdit() {
    // Only a cancel that changed the text is undone: a cancel that changed nothing
    // leaves the comment as typed.
    if (commentsField != nullptr && commentsField->wasCanceled() && lastChangeByCancel_) {
        OnKeyboardCancelled();
    }
    // Cleared at each end of editing, so a later cancel that changes nothing is not taken for one
    // that did.
    lastChangeByCancel_ = false;
}

void ReportIssue::OnSubmitButton() {
    if (chosen_ < 0) {
        ShowWarning("Select A Valid Issue");
        return;
    }
    if (IsBlank(commentsField_)) {
        ShowWarning("Enter a valid Comment");
        return;
    }
    if (CharacterCount(commentsField_) < 2) {
        ShowWarning("");
        return;
    }
    auto* manager = LudoGameManager::Instance();
    if (manager == nullptr) {
        ShowWarning("Submit Issue Failed");
        return;
    }
    manager->reportIssue = issues[static_cast<std::size_t>(chosen_)];
    manager->reportFraud = reportFraud.ReportedPlayers();
    manager->reportComment = commentsField_;
    // Disabled before the request goes out, so a failure callback that enables the button again
    // comes after this. After a success it stays disabled until ResetForm().
    submitInteractable_ = false;
    Show();
    // The answer may arrive after this component is gone; the callbacks then find null and return,
    // where a captured this would dangle.
    auto ref = Engine::WeakRef<ReportIssue>(this);
    manager->SubmitReportAnIssue(
        [ref](const std::string& answer) {
            auto* self = ref.get();
            if (self == nullptr)
                return;
            Debug::Log("Issue Reported Successfully with response : " + answer);
            self->submitText_ = "Submitted";
            self->Show();
            // Replaces a close that is still pending, so one timer at most is left. The form stays
            // up for popUpCloseTimer seconds to show "Submitted".
            self->StopRoutine(self->closeRoutine_);
            self->closeRoutine_ = self->StartRoutine(self->CloseAfterSuccess(self->popUpCloseTimer));
        },
        [ref](const std::string& error) {
            auto* self = ref.get();
            if (self == nullptr)
                return;
            Debug::Log("Report Issue submission Failed with Response " + error);
            self->ShowWarning("Submit Issue Failed");
            self->submitInteractable_ = true;
            // ShowWarning() refreshed the scene before the button was enabled, so a second refresh
            // is needed.
            self->Show();
        });
}

bool ReportIssue::shown() const {
    // The popup object can be dead while the pointer is still set, so it is tested before its game
    // object is touched.
    if (popup != nullptr) {
        return popup->IsAlive() && popup->gameObject().activeSelf();
    }
    return shown_;
}

bool ReportIssue::keyboardVisible() const {
    return commentsField != nullptr ? commentsField->isFocused() : !keyBoardClosed_;
}

void ReportIssue::ResetForm() {
    chosen_ = -1;
    StopRoutine(warningRoutine_);
    // A success's pending close belongs to the report just sent, not to a reopened form.
    StopRoutine(closeRoutine_);
    warningShown_ = false;
    warningText_.clear();
    commentsField_.clear();
    // The saved text goes too; otherwise a cancel in the reopened form could bring back the
    // previous comment.
    filledText_.clear();
    lastChangeByCancel_ = false;
    submitInteractable_ = true;
    submitText_ = "Submit";
    // Switches the choices off but keeps the player list, which Instanstiate() builds separately.
    reportFraud.Reset();
    Show();
}

void ReportIssue::ShowWarning(const std::string& text) {
    warningText_ = text;
    warningShown_ = true;
    // Restarting the wait gives each warning its full time: one at 0 s followed by another at 1.5
    // s is hidden at 3.5 s, not at 2 s.
    StopRoutine(warningRoutine_);
    warningRoutine_ = StartRoutine(HideWarningAfter(kWarningSeconds));
    Show();
}

// The scene shows the form: switches set without notifying, so showing never feeds back.
void ReportIssue::Show() {
    for (std::size_t i = 0; i < issuesToggles.size(); ++i) {
        if (issuesToggles[i] != nullptr) {
            // With chosen_ at -1 no index matches, so all the switches go off.
            issuesToggles[i]->SetIsOnWithoutNotify(static_cast<int>(i) == chosen_);
        }
    }
    // Written only when it differs, so a refresh during typing leaves the field alone.
    if (commentsField != nullptr && commentsField->text() != commentsField_) {
        commentsField->SetTextWithoutNotify(commentsField_);
    }
    if (warningObj != nullptr) {
        warningObj->text = warningText_;
        warningObj->gameObject().SetActive(warningShown_);
    }
    if (SubmitButton != nullptr) {
        SubmitButton->interactable = submitInteractable_;
    }
    if (submitButtonText != nullptr) {
        submitButtonText->text = submitText_;
    }
}

// Closes this screen only, whatever the keyboard (the keyboard goes with it), and
// resets the form; the other popups stay as they are.
void ReportIssue::Close() {
    if (popup != nullptr && shown()) {
        if (commentsField != nullptr) {
            commentsField->DeactivateInputField();
        }
        // The qualified name turns virtual dispatch off, so PopupBox's own version runs, whatever
        // a derived popup adds.
        popup->Common::UI::PopupBox::ShowPopup(false);
    }
    shown_ = false;
    ResetForm();
}

Engine::Routine ReportIssue::HideWarningAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    warningShown_ = false;
    Show();
}

Engine::Routine ReportIssue::CloseAfterSuccess(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    closeRoutine_ = {};  // this routine ends here; the reset must not stop it
    Close();
}

}  // namespace Korvell::Games::Ludo
