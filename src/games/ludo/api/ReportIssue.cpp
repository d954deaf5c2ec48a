#include "games/ludo/api/ReportIssue.h"

#include "common/debugger/Debug.h"
#include "games/ludo/game/LudoGameManager.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

void ReportIssue::Instanstiate(const Table& table) {
    reportFraud.Instanstiate(table);
}

bool ReportIssue::ShowPopup(bool show) {
    if (!show && !keyBoardClosed_) {
        return false;
    }
    if (auto* manager = LudoGameManager::Instance()) {
        manager->CloseOpenedPopUps();
    }
    shown_ = show;
    ResetForm();
    return true;
}

void ReportIssue::ClosePopUpForResult() {
    if (auto* manager = LudoGameManager::Instance()) {
        manager->CloseOpenedPopUps();
    }
    shown_ = false;
    ResetForm();
}

void ReportIssue::SetIssue(std::size_t index, bool on) {
    if (index >= issues.size()) {
        return;
    }
    if (on) {
        chosen_ = static_cast<int>(index);
    } else if (chosen_ == static_cast<int>(index)) {
        chosen_ = -1;
    }
}

void ReportIssue::OnCommentChanged(const std::string& text) {
    filledText_ = commentsField_;
    commentsField_ = text;
}

void ReportIssue::OnKeyboardCancelled() {
    commentsField_ = filledText_;
    keyBoardClosed_ = true;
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
    if (commentsField_.size() < 2) {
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
    submitInteractable_ = false;
    auto ref = Engine::WeakRef<ReportIssue>(this);
    manager->SubmitReportAnIssue(
        [ref](const std::string& answer) {
            auto* self = ref.get();
            if (self == nullptr)
                return;
            Debug::Log("Issue Reported Successfully with response : " + answer);
            self->submitText_ = "Submitted";
            self->StartRoutine(self->CloseAfterSuccess(self->popUpCloseTimer));
        },
        [ref](const std::string& error) {
            auto* self = ref.get();
            if (self == nullptr)
                return;
            Debug::Log("Report Issue submission Failed with Response " + error);
            self->ShowWarning("Submit Issue Failed");
            self->submitInteractable_ = true;
        });
}

void ReportIssue::ResetForm() {
    chosen_ = -1;
    StopRoutine(warningRoutine_);
    warningShown_ = false;
    warningText_.clear();
    commentsField_.clear();
    filledText_.clear();
    submitInteractable_ = true;
    submitText_ = "Submit";
    reportFraud.Reset();
}

void ReportIssue::ShowWarning(const std::string& text) {
    warningText_ = text;
    warningShown_ = true;
    StopRoutine(warningRoutine_);
    warningRoutine_ = StartRoutine(HideWarningAfter(kWarningSeconds));
}

Engine::Routine ReportIssue::HideWarningAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    warningShown_ = false;
}

Engine::Routine ReportIssue::CloseAfterSuccess(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    shown_ = false;
    ResetForm();
}

}  // namespace Korvell::Games::Ludo
