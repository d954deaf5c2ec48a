#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "games/ludo/api/ReportFraud.h"

namespace Korvell::Engine {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace Korvell::Engine

namespace Korvell::Common::UI {
class PopupBox;
}

namespace Korvell::Games::Ludo {

struct Table;
class LudoGameManager;

// The issue report form: exclusive issue choices, the comment field (a cancelled
// on-screen keyboard gives the comment back), the warning, the submit button and the
// fraud part. Submitting hands the issue, the reported names and the comment to the
// game manager, which sends the report. With its scene references set and Bind()
// called, the screen's switches, field and buttons drive it, it shows its state on them
// and it opens and closes through its popup; without them it is the model alone. Its
// waits run on the frame clock. Main thread.
class ReportIssue : public Engine::Component {
  public:
    // Scene-set: the issue labels and how long the screen stays after a success.
    std::vector<std::string> issues;
    float popUpCloseTimer = 2.0f;
    static constexpr float kWarningSeconds = 2.0f;

    ReportFraud reportFraud;

    // Scene references (optional): one switch per issue label, the comment field, the
    // warning text, the submit button and its label, and the popup that shows the form.
    std::vector<Engine::Toggle*> issuesToggles;
    Engine::InputField* commentsField = nullptr;
    Engine::Text* warningObj = nullptr;
    Engine::Button* SubmitButton = nullptr;
    Engine::Text* submitButtonText = nullptr;
    Common::UI::PopupBox* popup = nullptr;

    // Wires the scene references (the fraud part's too) to the form.
    void Bind();

    // At game start: the fraud part's player list.
    void Instanstiate(const Table& table);
    // Opening or closing resets the form; closing is refused while the keyboard is up.
    // Returns whether the screen is now as asked.
    bool ShowPopup(bool show);
    // The match result arrived: close and reset.
    void ClosePopUpForResult();
    void OnSubmitButton();
    // Back to its opening state: no issue, no comment, no warning, submit usable.
    void ResetForm();

    // The form's inputs.
    void SetIssue(std::size_t index, bool on);
    void OnCommentChanged(const std::string& text);
    void SetKeyboardVisible(bool visible) { keyBoardClosed_ = !visible; }
    // The keyboard was dismissed by cancelling, then editing ended.
    void OnKeyboardCancelled();

    // What the screen shows.
    bool shown() const;
    bool keyboardVisible() const;
    const std::string& comment() const { return commentsField_; }
    bool warningShown() const { return warningShown_; }
    const std::string& warningText() const { return warningText_; }
    bool submitInteractable() const { return submitInteractable_; }
    const std::string& submitText() const { return submitText_; }
    int chosenIssue() const { return chosen_; }

  private:
    void ShowWarning(const std::string& text);
    void OnCommentEndEdit();
    void Show();
    void Close();
    Engine::Routine HideWarningAfter(float seconds);
    Engine::Routine CloseAfterSuccess(float seconds);

    bool shown_ = false;
    int chosen_ = -1;
    std::string commentsField_;
    std::string filledText_;  // the comment before its last change
    bool lastChangeByCancel_ = false;
    bool keyBoardClosed_ = true;
    bool warningShown_ = false;
    std::string warningText_;
    bool submitInteractable_ = true;
    std::string submitText_ = "Submit";
    Engine::RoutineHandle warningRoutine_;
    Engine::RoutineHandle closeRoutine_;
};

}  // namespace Korvell::Games::Ludo
